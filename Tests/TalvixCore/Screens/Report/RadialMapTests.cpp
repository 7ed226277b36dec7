/*
 * Checks the layout of the radial site map: which pages become dots, where each dot and its branch
 * lie, how large and in what colour it is drawn, and what the legend counts. Each test builds a
 * SiteGraph by adding the start page and then its descendants, and passes it to RadialMap::make
 * with a set of critical addresses. The start page is the centre and never a dot, so a graph of n
 * pages gives at most n - 1 dots. Large graphs are thinned to about 6,000 dots, which is why those
 * tests check bounds rather than exact counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TalvixCore/Screens/Report/RadialMap.h"

namespace talvix {
namespace {

// A start page with `count` children in one section, each a page without children.
SiteGraph star(int count, const std::string& section = "s")
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    for (int k = 0; k < count; ++k)
        graph.add("https://site.test/" + section + "/" + std::to_string(k), std::string_view("https://site.test/"), false);
    return graph;
}

TEST(RadialMapTest, TinyTreesGiveTheEmptyMap)
{
    // No graph at all and a lone start page come to the same: there is no dot to place.
    for (const int pages : {0, 1}) {
        SiteGraph graph("https://site.test/");
        if (pages) graph.add("https://site.test/", std::nullopt, false);
        EXPECT_EQ(RadialMap::make(graph, {}), RadialMap{}) << pages;
    }
}

TEST(RadialMapTest, SamplesAboveSixThousandPages)
{
    // Children exclude the start page: 5,999 of them make 6,000 pages, still drawn in full, and
    // one more child starts the sampling. The lower bounds leave room for rounding as pages are
    // picked at even steps.
    const struct {
        int children;
        bool sample;
        std::size_t minimum, maximum;
    } cases[] = {{5999, false, 5999, 5999}, {6000, true, 5998, 6000}, {29999, true, 5990, 6000}};
    for (const auto& c : cases) {
        const auto map = RadialMap::make(star(c.children), {});
        EXPECT_EQ(map.isSample, c.sample) << c.children;
        EXPECT_GE(map.dots.size(), c.minimum) << c.children;
        EXPECT_LE(map.dots.size(), c.maximum) << c.children;
    }
}

TEST(RadialMapTest, PagesWithChildrenAreKeptOnlyWhileTheStepIsAboveOneFifth)
{
    // 1 + 99 hubs + their leaves: the hubs are always drawn below 30,000 pages, and thinned
    // like every other page at 30,000.
    for (const int total : {20000, 30000}) {
        SiteGraph graph("https://site.test/");
        graph.add("https://site.test/", std::nullopt, false);
        for (int h = 0; h < 99; ++h)
            graph.add("https://site.test/h" + std::to_string(h), std::string_view("https://site.test/"), false);
        // Leaves are dealt out to the hubs in turn, so each hub has children. A share of 6,000 in
        // 20,000 is 0.3, above one fifth; in 30,000 it is exactly 0.2, which no longer counts as
        // above.
        for (int k = 0; graph.count() < total; ++k)
            graph.add("https://site.test/h" + std::to_string(k % 99) + "/" + std::to_string(k),
                      std::string_view("https://site.test/h" + std::to_string(k % 99)), false);
        const auto map = RadialMap::make(graph, {});
        std::size_t hubs = 0;
        for (const auto& dot : map.dots) hubs += dot.level == 1;
        if (total == 20000)
            EXPECT_EQ(hubs, 99u);
        else
            EXPECT_LT(hubs, 99u);
        // Hubs that are kept regardless may come on top of the 6,000, hence the allowance of 99 in
        // the smaller graph.
        EXPECT_LE(map.dots.size(), 6000u + (total == 20000 ? 99u : 0u));
    }
}

TEST(RadialMapTest, FourChildrenShareTheCircle)
{
    const auto map = RadialMap::make(star(4), {"https://site.test/s/2"});
    EXPECT_EQ(map.levels, 1);
    ASSERT_EQ(map.dots.size(), 4u);
    // Slices start at -π/2 and each child gets a quarter of the circle, so the middle of the first
    // is -π/2 + π/4 = -π/4. With a single level, its ring has radius 1.
    const auto theta = -std::numbers::pi / 4;
    EXPECT_NEAR(map.dots[0].x, std::cos(theta), 1e-12);
    EXPECT_NEAR(map.dots[0].y, std::sin(theta), 1e-12);
    EXPECT_EQ(map.dots[0].fromX, 0);
    EXPECT_EQ(map.dots[0].fromY, 0);
    EXPECT_EQ(map.dots[0].size, 2.6);
    EXPECT_FALSE(map.dots[0].critical);
    // Dots keep the order in which pages were added, so the critical address /s/2 is the third
    // dot.
    EXPECT_TRUE(map.dots[2].critical);
}

TEST(RadialMapTest, DotSizeGrowsWithChildrenUpToACap)
{
    // Growth slows and then stops: 4 children add 1.8 to the base size, 31 add 5.0, and 100 add no
    // more than that.
    const struct {
        int children;
        double size;
    } cases[] = {{0, 2.6}, {4, 4.4}, {31, 7.6}, {100, 7.6}};
    for (const auto& c : cases) {
        SiteGraph graph("https://site.test/");
        graph.add("https://site.test/", std::nullopt, false);
        graph.add("https://site.test/hub", std::string_view("https://site.test/"), false);
        for (int k = 0; k < c.children; ++k)
            graph.add("https://site.test/hub/" + std::to_string(k), std::string_view("https://site.test/hub"), false);
        const auto map = RadialMap::make(graph, {});
        // The hub was added right after the start page, so it is the first dot.
        EXPECT_NEAR(map.dots[0].size, c.size, 1e-12) << c.children;
    }
}

TEST(RadialMapTest, SectionsColouredByRankWithACatchAll)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    // Sections a … h of 2 pages each but "b" with 3, and "z" with one.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        for (int k = 0; k < (std::string(name) == "b" ? 3 : 2); ++k)
            graph.add(std::string("https://site.test/") + name + "/" + std::to_string(k),
                      std::string_view("https://site.test/"), false);
    // A 404 under "b" is one of its nodes but none of its pages.
    const int gone = graph.add("https://site.test/b/gone", std::string_view("https://site.test/"), false);
    graph.add("https://site.test/z/0", std::string_view("https://site.test/"), false);
    // Every node gets a result, since the legend counts pages by it; the 404 also differs in the
    // last argument.
    for (int node = 0; node < graph.count(); ++node)
        graph.update(node, "done", node == gone ? 404 : 200, 0.1, 0, node != gone);
    const auto map = RadialMap::make(graph, {});
    ASSERT_EQ(map.legend.size(), 8u);
    // Section "b" leads with 3 pages, its 404 not counted. The sections with 2 pages follow in the
    // order they were added, so "a" is second and "g" takes the seventh and last named place.
    EXPECT_EQ(map.legend[0], (RadialMap::LegendEntry{graph.sectionLabel(1), 3, ReportInk::sections[0]}));
    EXPECT_EQ(map.legend[1].name, graph.sectionLabel(0));
    EXPECT_EQ(map.legend[6].name, graph.sectionLabel(6));
    // The rest with the start page: the legend adds up to the crawl's HTML pages.
    EXPECT_EQ(map.legend[7], (RadialMap::LegendEntry{"Everything else", 4, ReportInk::otherSections}));
    // The named sections hold 3 + 6 × 2 = 15 pages, and "h", "z" and the start page add 2 + 1 + 1
    // = 4. That makes 19, one less than the 20 nodes.
    int pages = 0;
    for (const auto& entry : map.legend)
        pages += entry.count;
    EXPECT_EQ(pages, graph.count() - 1);
    EXPECT_EQ(map.dots.back().color, ReportInk::otherSections);

    // With a single section there is no catch-all entry, even though the start page belongs to no
    // section.
    const auto few = RadialMap::make(star(3), {});
    ASSERT_EQ(few.legend.size(), 1u);
    EXPECT_EQ(few.legend[0].color, ReportInk::sections[0]);
}

TEST(RadialMapTest, BranchesStartAtParentsLeftOutOfTheSample)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    graph.add("https://site.test/a", std::string_view("https://site.test/"), false);
    graph.add("https://site.test/a/b", std::string_view("https://site.test/a"), false);
    // At 40,000 pages the share is 0.15, too low for pages with children to be kept regardless, so
    // a and a/b can both drop out.
    for (int k = 0; graph.count() < 40000; ++k)
        graph.add("https://site.test/a/b/" + std::to_string(k), std::string_view("https://site.test/a/b"), false);
    const auto map = RadialMap::make(graph, {});
    EXPECT_EQ(map.levels, 3);
    for (const auto& dot : map.dots) {
        ASSERT_EQ(dot.level, 3);
        // Node a/b sits on ring 2 straight up; it has a single child chain so its slice is the circle.
        EXPECT_NEAR(dot.fromX, 0.0 * 2 / 3, 1e-9);
        // The slice is the whole circle from -π/2, so its middle is -π/2 + π = π/2, where the sine
        // is 1: the branch starts at y = 2/3, the radius of ring 2 of 3.
        EXPECT_NEAR(dot.fromY, std::sin(-std::numbers::pi / 2 + std::numbers::pi) * 2 / 3, 1e-9);
    }
}

} // namespace
} // namespace talvix
