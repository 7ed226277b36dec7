/*
 * Checks the names of the steps from the start page to a given page, and the helper that takes the
 * last path component of an address. The graph is built parent first, and a page's steps follow
 * the parents it was added with.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteGraph/ClickPath.h"

namespace talvix {
namespace {

TEST(ClickPath, StepsFromTheStartPage)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    graph.add("https://site.test/docs/", std::string_view("https://site.test/"), false);
    graph.add("https://site.test/docs/a%20b", std::string_view("https://site.test/docs/"), false);
    graph.add("https://site.test/docs/a%20b/c.html", std::string_view("https://site.test/docs/a%20b"), false);
    using Steps = std::vector<std::string>;
    EXPECT_EQ(clickPath(graph, "https://site.test/"), Steps{"start"});
    // Names are percent-decoded, so "a%20b" shows as "a b", while the lookup takes the encoded
    // address.
    EXPECT_EQ(clickPath(graph, "https://site.test/docs/a%20b/c.html"), (Steps{"start", "docs", "a b", "c.html"}));
    EXPECT_TRUE(clickPath(graph, "https://site.test/logo.png").empty());
    EXPECT_TRUE(clickPath(graph, "https://SITE.test/").empty()); // exactly as spelt
}

TEST(ClickPath, LastPathComponents)
{
    // A trailing slash is ignored, but a lone "/" stays. A missing path gives an empty text, and
    // text that is no address comes back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h.test/a/b", "b"}, {"https://h.test/a/b/", "b"}, {"https://h.test/", "/"},
        {"https://h.test", ""},      {"not an address", "not an address"}, {"https://h.test/x?y=1", "x"},
    };
    for (const auto& [url, last] : cases)
        EXPECT_EQ(lastPathComponent(url), last) << url;
}

} // namespace
} // namespace talvix
