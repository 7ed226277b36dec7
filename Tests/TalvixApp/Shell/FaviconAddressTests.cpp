/*
 * Tests which address the site icon is loaded from: the one the start page names, else favicon.ico
 * at the root of the seed's site.
 */
#include "TalvixApp/Shell/FaviconAddress.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(FaviconAddress, TheStartPagesIconElseTheSitesRootIcon)
{
    PageRecord named;
    named.extras = PageExtras();
    named.extras->favicon = "https://cdn.example/icon.png";
    PageRecord unnamed;
    unnamed.extras = PageExtras();
    PageRecord withoutExtras;

    struct Case {
        std::optional<PageRecord> page;
        std::string seed;
        std::string expected;
    };
    const std::vector<Case> cases{
        {named, "https://a.example/", "https://cdn.example/icon.png"},
        {unnamed, "https://a.example/deep/page?q=1", "https://a.example/favicon.ico"},
        {withoutExtras, "http://a.example:8080/x", "http://a.example:8080/favicon.ico"},
        {std::nullopt, "https://a.example", "https://a.example/favicon.ico"},
        {std::nullopt, "not an address", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(faviconAddress(c.page, c.seed), c.expected);
    }
}

} // namespace
} // namespace talvix
