#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Map/MapSections.h"

namespace talvix {
namespace {

// Sections blog (3 pages, 4 issues), docs (1 page) and shop (3 pages), in that order of creation.
SiteGraph site()
{
    SiteGraph graph("https://Site.test/");
    graph.add("https://Site.test/", std::nullopt, false);
    const std::pair<const char*, int> pages[] = {{"blog/a", 1}, {"docs/x", 0}, {"shop/1", 0}, {"blog/b", 3},
                                                 {"shop/2", 0}, {"shop/3", 0}, {"blog/c", 0}};
    for (const auto& [path, issues] : pages) {
        const int node = graph.add(std::string("https://Site.test/") + path, std::nullopt, false);
        graph.update(node, "done", 200, 0.1, issues, true);
    }
    return graph;
}

TEST(MapSections, RowsBySizeWithIssueSums)
{
    const auto rows = MapSections::rows(site());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (MapSections::Row{0, "/blog/", 3, 4, 0}));
    EXPECT_EQ(rows[1], (MapSections::Row{2, "/shop/", 3, 0, 1}));
    EXPECT_EQ(rows[2], (MapSections::Row{1, "/docs/", 1, 0, 2}));
    EXPECT_EQ(MapSections::rows(site(), 2).size(), 2u);
    EXPECT_TRUE(MapSections::rows(SiteGraph("https://site.test/")).empty());
}

TEST(MapSections, SearchAndIsolation)
{
    const auto graph = site();
    EXPECT_EQ(MapSections::matching(graph, "HTTP").size(), 8u); // every address, scheme included
    EXPECT_EQ(MapSections::matching(graph, "site.test/BLOG"), (std::vector<int>{1, 4, 7}));
    EXPECT_TRUE(MapSections::matching(graph, "nowhere").empty());
    EXPECT_EQ(MapSections::members(graph, 2), (std::vector<int>{3, 5, 6}));
    EXPECT_TRUE(MapSections::members(graph, 9).empty());
    EXPECT_TRUE(MapSections::members(graph, -1).empty());
}

TEST(MapSections, Subtitles)
{
    const auto graph = site();
    const auto& locale = test::englishLocale();
    EXPECT_EQ(MapSections::subtitle(graph, "", 0, std::nullopt, locale), "Click a page to select it \u00B7 hover for details");
    EXPECT_EQ(MapSections::subtitle(graph, "zz", 0, std::nullopt, locale), "0 pages match \u201Czz\u201D");
    EXPECT_EQ(MapSections::subtitle(graph, "blog", 3, 2, locale), "3 pages match \u201C" "blog\u201D");
    EXPECT_EQ(MapSections::subtitle(graph, "blog", 1234, 2, locale), "1,234 pages match \u201C" "blog\u201D");
    EXPECT_EQ(MapSections::subtitle(graph, "blog", 1, 2, locale), "1 page matches \u201C" "blog\u201D");
    EXPECT_EQ(MapSections::subtitle(graph, "", 0, 2, locale), "Showing /shop/ \u00B7 3 pages");
    // An isolated section the tree no longer has reads as no isolation.
    EXPECT_EQ(MapSections::subtitle(graph, "", 0, 7, locale), "Click a page to select it \u00B7 hover for details");
}

TEST(MapSections, StatusTags)
{
    using Tint = MapSections::StatusTag::Tint;
    const std::pair<int, MapSections::StatusTag> cases[] = {
        {0, {"queued", Tint::none}},     {200, {"200", Tint::none}},     {301, {"301", Tint::warning}},
        {404, {"404", Tint::critical}}, {503, {"503", Tint::serverError}},
    };
    for (const auto& [status, tag] : cases)
        EXPECT_EQ(MapSections::statusTag(status), tag) << status;
}

} // namespace
} // namespace talvix
