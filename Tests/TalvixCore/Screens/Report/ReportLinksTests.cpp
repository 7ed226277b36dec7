/*
 * Checks which printed addresses become clickable in the report, and in what normalized form.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Report/ReportLinks.h"

namespace talvix {
namespace {

TEST(ReportLinksTest, OnlyWebAddressesBecomeLinks)
{
    // Only http and https pass. Scheme and host are lowercased, the fragment goes, and a non-ASCII
    // host turns into its xn-- form. Spaces are percent-encoded while a closing parenthesis stays.
    const struct {
        const char* text;
        std::optional<std::string> target;
    } cases[] = {
        {"https://site.test/a b", "https://site.test/a%20b"},
        {"HTTP://Site.Test/x#part", "http://site.test/x"},
        {"https://bücher.test/é", "https://xn--bcher-kva.test/%C3%A9"},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"mailto:a@b.test", std::nullopt},
        {"data:text/html,x", std::nullopt},
        {"/relative", std::nullopt},
        {"", std::nullopt},
        {"https://site.test/) /S /JavaScript", "https://site.test/)%20/S%20/JavaScript"},
    };
    for (const auto& c : cases) EXPECT_EQ(reportLinkTarget(c.text), c.target) << c.text;
}

} // namespace
} // namespace talvix
