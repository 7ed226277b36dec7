/*
 * Checks the name shown for a site and the file stem made from that name, so that two sites on one
 * host stay apart in both.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix {
namespace {

TEST(SiteName, TwoSitesOnOneHostHaveTwoNamesAndTwoFileStems)
{
    // A port is dropped only if it is its scheme's default: 80 for http, 443 for https. 8443 stays
    // and follows a hyphen in the stem, where a colon is replaced. An address without a host is
    // its own name.
    const struct {
        const char* address;
        const char* name;
        const char* stem;
    } cases[] = {
        {"http://127.0.0.1:8741/", "127.0.0.1:8741", "127.0.0.1-8741"},
        {"http://127.0.0.1:8742/docs/", "127.0.0.1:8742", "127.0.0.1-8742"},
        {"http://127.0.0.1:80/", "127.0.0.1", "127.0.0.1"},
        {"https://example.com:443/a", "example.com", "example.com"},
        {"https://example.com:8443/a", "example.com:8443", "example.com-8443"},
        {"urn:example:site", "urn:example:site", "urn-example-site"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(siteNameOrText(c.address), c.name) << c.address;
        EXPECT_EQ(siteFileStem(siteNameOrText(c.address)), c.stem) << c.address;
    }
}

} // namespace
} // namespace talvix
