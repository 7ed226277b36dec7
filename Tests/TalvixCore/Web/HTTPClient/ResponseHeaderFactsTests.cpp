#include <gtest/gtest.h>

#include "TalvixCore/Web/HTTPClient/ResponseHeaderFacts.h"

namespace talvix {
namespace {

TEST(ResponseHeaderFactsTest, SixFactsFromTheHeaders)
{
    PageRecord page;
    recordResponseHeaders({{"content-encoding", "GZIP"},
                           {"cache-control", "max-age=60"},
                           {"server", "nginx"},
                           {"strict-transport-security", ""},
                           {"x-frame-options", "DENY"},
                           {"content-security-policy", "default-src 'self'"},
                           {"x-amz-cf-id", "abc"},
                           {"cf-ray", "123"}},
                          page);
    ASSERT_TRUE(page.extras);
    EXPECT_EQ(page.extras->contentEncoding, "GZIP");
    EXPECT_EQ(page.extras->cacheControl, "max-age=60");
    EXPECT_EQ(page.extras->server, "nginx");
    EXPECT_TRUE(page.extras->hsts);
    EXPECT_EQ(page.extras->securityHeaders,
              (std::vector<std::string>{"strict-transport-security", "content-security-policy", "x-frame-options"}));
    EXPECT_EQ(page.extras->cdn, "Cloudflare");
}

TEST(ResponseHeaderFactsTest, NetworksByTheirMarkers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x-served-by", "Fastly"},
        {"x-vercel-id", "Vercel"},
        {"x-nf-request-id", "Netlify"},
        {"x-akamai-transformed", "Akamai"},
        {"x-azure-ref", "Azure Front Door"},
        {"x-goog-generation", "Google Cloud"},
        {"x-amz-cf-id", "Amazon CloudFront"},
        {"x-unknown", ""},
    };
    for (const auto& [marker, network] : cases) {
        PageRecord page;
        recordResponseHeaders({{marker, ""}, {"server", "Apache"}}, page);
        EXPECT_EQ(page.extras->cdn, network) << marker;
    }
}

TEST(ResponseHeaderFactsTest, EarlierFactsStayAndTheSixAreReplaced)
{
    PageRecord page;
    page.extras.emplace();
    page.extras->titlePixels = 321;
    page.extras->cdn = "Fastly";
    page.extras->securityHeaders = {"x-frame-options"};
    page.extras->hsts = true;
    recordResponseHeaders({}, page);
    EXPECT_EQ(page.extras->titlePixels, 321);
    EXPECT_EQ(page.extras->cdn, "");
    EXPECT_TRUE(page.extras->securityHeaders.empty());
    EXPECT_FALSE(page.extras->hsts);
    EXPECT_EQ(page.extras->contentEncoding, "");
}

} // namespace
} // namespace talvix
