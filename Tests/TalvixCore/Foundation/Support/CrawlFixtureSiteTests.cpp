/*
 * Starts the fixture site on loopback and asks it for pages over HTTP, to check the answers that
 * crawl tests build on. Routes are set up before start, and the port is read after it. The replies
 * are compared first, then the log of requests the site kept.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "Support/CrawlFixtureSite.h"

namespace talvix {
namespace {

// Inflates a whole gzip body with one call into a fixed buffer, so at most 64 KiB of text comes
// back.
std::string gunzip(const std::string& bytes)
{
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 makes it expect a gzip wrapper instead of a zlib
    // one.
    inflateInit2(&stream, 15 + 16);
    std::string out(1 << 16, '\0');
    // zlib's input pointer is not const here, though inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

TEST(CrawlFixtureSiteTest, ServesSequencesSitemapsAndLogsRequests)
{
    test::CrawlFixtureSite site;
    site.answers("/busy", {{503, "down", "text/plain", {{"Retry-After", "2"}}, {}}, {200, "up", "text/plain", {}, {}}});
    site.sitemap("/sitemap.xml.gz", {"/a", "/b?x=1&y=2"}, true);
    site.redirect("/old", "/new", 308);
    site.start();

    httplib::Client client("127.0.0.1", site.server().port());
    auto first = client.Get("/busy");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 503);
    EXPECT_EQ(first->get_header_value("Retry-After"), "2");
    EXPECT_EQ(client.Get("/busy")->body, "up");
    // The last answer of a sequence repeats: the third request gets "up" again, though only two
    // answers were given.
    EXPECT_EQ(client.Get("/busy")->body, "up");

    const auto xml = gunzip(client.Get("/sitemap.xml.gz")->body);
    // An ampersand has to be escaped in XML, so "/b?x=1&y=2" is listed with "&amp;".
    EXPECT_NE(xml.find("<loc>" + site.url("/b?x=1&amp;y=2") + "</loc>"), std::string::npos);

    // The route is found by its path without the query, and the query is not carried over to
    // Location.
    auto moved = client.Head("/old?from=1");
    EXPECT_EQ(moved->status, 308);
    EXPECT_EQ(moved->get_header_value("Location"), "/new");

    EXPECT_EQ(site.count("/busy"), 3);
    // The log keeps the full target, so the count is asked for with its query, here for HEAD
    // requests only.
    EXPECT_EQ(site.count("/old?from=1", "HEAD"), 1);
    EXPECT_EQ(site.requests().front().target, "/busy");
}

} // namespace
} // namespace talvix
