/*
 * Runs a table of texts through browserAddress and checks that http and https addresses with a
 * host come back while other texts give nullopt.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/BrowserAddress.h"

namespace talvix {
namespace {

TEST(BrowserAddress, OnlyWebAddressesLeaveForTheBrowser)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"https://shop.example/a?b=1", "https://shop.example/a?b=1"},
        {"http://shop.example/", "http://shop.example/"},
        {"HTTPS://shop.example/", "HTTPS://shop.example/"},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://files.example/sitemap.xml", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"mailto:a@b.example", std::nullopt},
        {"/relative/path", std::nullopt},
        {"https://", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(browserAddress(text), expected) << text;
}

} // namespace
} // namespace talvix
