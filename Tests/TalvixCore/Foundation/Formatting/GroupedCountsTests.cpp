#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

namespace talvix {
namespace {

TEST(GroupedCounts, GroupsTheCountsOfMeasuresAndLeavesEveryOtherNumber)
{
    const struct {
        const char* text;
        const char* english;
    } cases[] = {
        {"No Content-Encoding \u00B7 13019 bytes", "No Content-Encoding \u00B7 13,019 bytes"},
        {"108048 decoded body bytes", "108,048 decoded body bytes"},
        {"1833 words in server HTML \u00B7 1902 after rendering", "1,833 words in server HTML \u00B7 1,902 after rendering"},
        {"1200 of 4500 images", "1,200 of 4,500 images"},
        {"999 bytes", "999 bytes"},
        {"HTTP 404 \u00B7 \u201C10000 bytes of 2024\u201D", "HTTP 404 \u00B7 \u201C10000 bytes of 2024\u201D"},
        {"/archive/20240101 bytes", "/archive/20240101 bytes"},
        {"v2.10000 words", "v2.10000 words"},
        {"12345 bytesize", "12345 bytesize"},
        {"published 2024", "published 2024"},
        {"", ""},
        {"99999999999999999999 bytes", "99999999999999999999 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedCounts(c.text, test::englishLocale()), c.english) << c.text;
        EXPECT_EQ(groupedCounts(c.text, std::locale::classic()), c.text) << c.text;
    }
}

} // namespace
} // namespace talvix
