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
    const std::optional<std::string> carried = "Highlighting Client error \u00B7 3 pages";
    struct Case {
        const char* query;
        std::size_t matches;
        std::optional<int> section;
        std::optional<std::string> carried;
        const char* subtitle;
    } cases[] = {
        {"", 0, std::nullopt, std::nullopt, "Click a page to select it \u00B7 hover for details"},
        {"zz", 0, std::nullopt, std::nullopt, "0 pages match \u201Czz\u201D"},
        {"blog", 3, 2, std::nullopt, "3 pages match \u201C" "blog\u201D"},
        {"blog", 1234, 2, std::nullopt, "1,234 pages match \u201C" "blog\u201D"},
        {"blog", 1, 2, std::nullopt, "1 page matches \u201C" "blog\u201D"},
        {"", 0, 2, std::nullopt, "Showing /shop/ \u00B7 3 pages"},
        // An isolated section the tree no longer has reads as no isolation.
        {"", 0, 7, std::nullopt, "Click a page to select it \u00B7 hover for details"},
        // What another screen lit is named while nothing of this screen's own is lit, and
        // gives way to a search or a section.
        {"", 0, std::nullopt, carried, "Highlighting Client error \u00B7 3 pages"},
        {"", 0, 7, carried, "Highlighting Client error \u00B7 3 pages"},
        {"blog", 3, std::nullopt, carried, "3 pages match \u201C" "blog\u201D"},
        {"", 0, 2, carried, "Showing /shop/ \u00B7 3 pages"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapSections::subtitle(graph, c.query, c.matches, c.section, c.carried, test::englishLocale()),
                  c.subtitle)
            << c.query << " " << c.section.value_or(-1) << " " << c.carried.has_value();
}

// The count columns take what their figures need, and the side column grows for its widest
// label within its bounds.
TEST(MapSections, ListWidthsFollowTheirTexts)
{
    const struct {
        double label, pages, issues;
        MapSections::ListWidths widths;
    } cases[] = {
        {100, 30, 33, {30, 33, 300}}, // short labels: the column's least width
        {160, 30, 33, {30, 33, 315}}, // "/3.11/py-modindex.html" beside two small counts
        {160, 50, 46, {50, 46, 348}}, // six-digit counts take their room from the column, not the label
        {400, 30, 33, {30, 33, 360}}, // a label past the most the column grows to is shortened
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapSections::listWidths(c.label, c.pages, c.issues, 92, 300, 360), c.widths) << c.label;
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
