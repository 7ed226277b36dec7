/*
 * Checks the mapping that sends requests for web hosts to a local server, first by itself and then
 * through the HTTP client. The mapped site is state of the whole process, so tests that set it do
 * so through a guard that clears it when they end.
 */
#include <gtest/gtest.h>

#include "Support/FixtureServer.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

namespace talvix {
namespace {

URL address(const std::string& text)
{
    return URL::parse(text).value();
}

// Sets the process-wide stand-in for one test and clears it again.
class StandInScope {
public:
    explicit StandInScope(LocalStandIn::Site site) { LocalStandIn::setSite(std::move(site)); }
    // Clears the site and does not bring back an earlier one, so two of these must not be nested.
    ~StandInScope() { LocalStandIn::setSite(std::nullopt); }
};

TEST(LocalStandInTest, AddressesStayUnchangedWithoutASite)
{
    // Clears the site first, so the result does not depend on what ran before.
    LocalStandIn::setSite(std::nullopt);
    EXPECT_EQ(LocalStandIn::resolve(address("https://example.com/a?b#c")), address("https://example.com/a?b#c"));
}

TEST(LocalStandInTest, HostsAreMappedOntoTheLocalServer)
{
    const StandInScope scope({"example.com", address("http://127.0.0.1:8123")});
    // The site's own host keeps path, query and fragment; another web host moves under /__host/
    // followed by its name. Loopback addresses and other schemes stay as they are.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"https://example.com/a/b?q=1#top", "http://127.0.0.1:8123/a/b?q=1#top"},
        {"https://cdn.example.net/x%20y.js", "http://127.0.0.1:8123/__host/cdn.example.net/x%20y.js"},
        {"http://127.0.0.1:9999/already", "http://127.0.0.1:9999/already"},
        {"ftp://example.com/file", "ftp://example.com/file"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"HTTPS://example.com/", "HTTPS://example.com/"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(LocalStandIn::resolve(address(input)).string(), expected) << input;
    }
}

TEST(LocalStandInTest, ResultKeepsTheAddressAskedFor)
{
    test::FixtureServer server;
    server.page("/page", "<p>local</p>");
    // This is the path the mapping gives for cdn.example.net. The plain text type matters, because
    // the client skips the bodies of some other types.
    server.page("/__host/cdn.example.net/app.js", "console.log(1)", "text/plain");
    server.start();
    const StandInScope scope({"example.com", address(server.url("/"))});
    HTTPClient client(5, "test");

    const HTTPResult page = client.fetch(address("https://example.com/page"), 100);
    EXPECT_EQ(page.data, "<p>local</p>");
    // The result names the address asked for and not the local one, so callers do not notice the
    // mapping.
    EXPECT_EQ(page.url, address("https://example.com/page"));
    EXPECT_EQ(client.fetch(address("https://cdn.example.net/app.js"), 100).data, "console.log(1)");
}

} // namespace
} // namespace talvix
