#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteGraph/MapLayout.h"

namespace talvix {
namespace {

constexpr double pi = std::numbers::pi;

// A tree from (address path, parent path) pairs under https://site.test, the first the root.
SiteGraph tree(std::initializer_list<std::pair<const char*, const char*>> pages)
{
    SiteGraph graph("https://site.test/");
    for (const auto& [path, parent] : pages) {
        std::optional<std::string> parentURL;
        if (parent) parentURL = std::string("https://site.test") + parent;
        graph.add(std::string("https://site.test") + path,
                  parentURL ? std::optional<std::string_view>(*parentURL) : std::nullopt, false);
    }
    return graph;
}

double ringAngle(double share, double total)
{
    return (share + 0.5) / total * (2 * pi - 0.16) + 0.08;
}

TEST(MapLayout, EmptyTreesAndARootAlone)
{
    for (const MapStyle style : {MapStyle::rings, MapStyle::constellation}) {
        const auto empty = MapLayout::compute(SiteGraph("https://site.test/"), style, 6);
        EXPECT_EQ(empty, MapLayout::empty(style));
        EXPECT_EQ(empty.levels, 1);
        const auto alone = MapLayout::compute(tree({{"/", nullptr}}), style, 6);
        EXPECT_EQ(alone.x, std::vector<double>{0});
        EXPECT_EQ(alone.y, std::vector<double>{0});
        EXPECT_TRUE(alone.territories.empty());
        EXPECT_TRUE(alone.clusters.empty());
    }
}

TEST(MapLayout, RingRadii)
{
    struct Case {
        double level, levels, radius;
    } cases[] = {{3, 5, 0.6},     {1, 3, 1.0 / 3}, {0, 9, 0},     {1, 6, 0.271}, {2, 6, 0.488},
                 {3, 6, 0.661},   {4, 6, 0.800},   {5, 6, 0.911}, {6, 6, 1.0},   {1, 0, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(MapLayout::ringRadius(c.level, c.levels), c.radius, 0.0006) << c.level << "/" << c.levels;
}

TEST(MapLayout, RingsShareTheCircleByLeaves)
{
    // A chain: one leaf, T = 1, both pages at angle π on rings 1 and 2.
    const auto chain = MapLayout::compute(tree({{"/", nullptr}, {"/a", "/"}, {"/a/b", "/a"}}), MapStyle::rings, 6);
    EXPECT_EQ(chain.levels, 2);
    EXPECT_NEAR(chain.x[1], -0.5, 1e-12);
    EXPECT_NEAR(chain.y[1], 0, 1e-12);
    EXPECT_NEAR(chain.x[2], -1, 1e-12);
    ASSERT_EQ(chain.territories.size(), 1u);
    EXPECT_DOUBLE_EQ(chain.territories[0].start, pi);
    EXPECT_DOUBLE_EQ(chain.territories[0].end, pi);

    // Two leaves: shares 0 and 1.8, T = 2.8; a parent sits at the mean of its children.
    const auto two = MapLayout::compute(tree({{"/", nullptr}, {"/a", "/"}, {"/b", "/"}}), MapStyle::rings, 6);
    EXPECT_NEAR(std::atan2(two.y[1], two.x[1]), ringAngle(0, 2.8), 1e-12);
    EXPECT_NEAR(std::atan2(two.y[2], two.x[2]) + 2 * pi, ringAngle(1.8, 2.8), 1e-12);
    const auto branch = MapLayout::compute(
        tree({{"/", nullptr}, {"/a", "/"}, {"/a/1", "/a"}, {"/a/2", "/a"}, {"/b", "/"}}), MapStyle::rings, 6);
    // Leaves /a/1, /a/2 and /b take 0, 1 and 2.8: T = 3.8, /a at 0.5.
    const double a = ringAngle(0.5, 3.8);
    EXPECT_NEAR(branch.x[1], std::cos(a) * 0.5, 1e-12);
    ASSERT_EQ(branch.territories.size(), 2u);
    EXPECT_EQ(branch.territories[0].section, 0);
    EXPECT_NEAR(branch.territories[0].start, ringAngle(0, 3.8), 1e-12);
    EXPECT_NEAR(branch.territories[0].end, ringAngle(1, 3.8), 1e-12);
    EXPECT_EQ(branch.territories[1].section, 1);
    EXPECT_EQ(branch.x[0], 0);
    EXPECT_EQ(branch.y[0], 0);
}

// The start's own leaves are two shares apart among the many leaves of a large section: on the
// short inner ring that is one spot. Pages of one ring keep a dot's room, in their order, where
// the ring has it; a crowded ring keeps its shape.
TEST(MapLayout, PagesOfOneRingNeverShareASpot)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    const std::string root = "https://site.test/";
    for (const char* leaf : {"/bugs.html", "/license.html", "/about.html"})
        graph.add(std::string("https://site.test") + leaf, root, false);
    graph.add("https://site.test/library/", root, false);
    for (int page = 0; page < 400; ++page)
        graph.add("https://site.test/library/p" + std::to_string(page), std::string("https://site.test/library/"),
                  false);
    const auto layout = MapLayout::compute(graph, MapStyle::rings, 6);
    const auto distance = [&](int a, int b) { return std::hypot(layout.x[a] - layout.x[b], layout.y[a] - layout.y[b]); };
    const auto angle = [&](int a) { return std::atan2(layout.y[a], layout.x[a]); };
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_GE(distance(a, b), 0.06 - 1e-9) << a << " " << b;
    EXPECT_LT(angle(1), angle(2)) << "in their order";
    EXPECT_LT(angle(2), angle(3));
    // The outer ring is crowded: its pages stay where their shares put them.
    const double step = (2 * pi - 0.16) / (3 + 400 + 3 * 0.8);
    EXPECT_NEAR(distance(5, 6), 2 * std::sin(step / 2), 1e-9);
}

TEST(MapLayout, ConstellationClustersBySection)
{
    // Eight sections of sizes 8, 7, … 1: the two smallest (created last) share the "other" cluster.
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    for (int section = 0; section < 8; ++section) {
        for (int page = 0; page < 8 - section; ++page)
            graph.add("https://site.test/s" + std::to_string(section) + "/" + std::to_string(page), std::nullopt, false);
    }
    const auto layout = MapLayout::compute(graph, MapStyle::constellation, 6);
    ASSERT_EQ(layout.clusters.size(), 7u);
    EXPECT_TRUE(layout.territories.empty());
    const auto& other = layout.clusters.back();
    EXPECT_TRUE(other.isOther);
    EXPECT_EQ(other.section, 6);
    EXPECT_EQ(other.count, 3);
    const double scale = 0.27 / std::sqrt(8);
    EXPECT_NEAR(layout.clusters[0].radius, 0.27, 1e-12);
    EXPECT_NEAR(layout.clusters[0].x, 0, 1e-12);
    EXPECT_NEAR(layout.clusters[0].y, -0.62 * 0.9, 1e-12);
    const double theta = 2 * pi / 7 - pi / 2;
    EXPECT_NEAR(layout.clusters[1].x, 0.62 * std::cos(theta), 1e-12);
    EXPECT_NEAR(layout.clusters[1].radius, std::sqrt(7) * scale, 1e-12);
    // The first page of a cluster: rank 0, angle 0, distance √0.5 × s.
    EXPECT_NEAR(layout.x[1], layout.clusters[0].x + std::sqrt(0.5) * scale, 1e-12);
    EXPECT_NEAR(layout.y[1], layout.clusters[0].y, 1e-12);
    // Every page lies inside its cluster's circle.
    const auto slots = graph.paletteSlots(6);
    for (int i = 1; i < graph.count(); ++i) {
        const int slot = slots[static_cast<std::size_t>(graph.nodes()[static_cast<std::size_t>(i)].section)];
        const auto& cluster = layout.clusters[static_cast<std::size_t>(slot)];
        EXPECT_LT(std::hypot(layout.x[i] - cluster.x, (layout.y[i] - cluster.y) / 0.92), cluster.radius) << i;
    }
}

TEST(MapLayout, OneSectionSitsBelowTheRoot)
{
    const auto layout = MapLayout::compute(tree({{"/", nullptr}, {"/a/1", "/"}, {"/a/2", "/"}}), MapStyle::constellation, 6);
    ASSERT_EQ(layout.clusters.size(), 1u);
    EXPECT_EQ(layout.clusters[0], (MapLayout::Cluster{0, 0, 0.31, 0.27, 2, false}));
}

TEST(MapLayout, DeepChainsNeedNoRecursion)
{
    SiteGraph graph("https://site.test/");
    std::string parent = "https://site.test/";
    graph.add(parent, std::nullopt, false);
    for (int i = 0; i < 200000; ++i) {
        std::string next = "https://site.test/" + std::to_string(i);
        graph.add(next, std::string_view(parent), false);
        parent = std::move(next);
    }
    const auto layout = MapLayout::compute(graph, MapStyle::rings, 6);
    EXPECT_EQ(layout.levels, 200000);
    EXPECT_NEAR(layout.x.back(), -1, 1e-9);
}

} // namespace
} // namespace talvix
