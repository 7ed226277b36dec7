/*
 * Checks the numbers behind the donut, status bar and column charts without drawing anything:
 * counts go in, and arcs, widths, heights, tones and texts come out. Arcs are measured in turns,
 * from 0 to 1 around the ring. Larger sets of inputs stand in case tables run by one loop. The
 * functions are called on plain values, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "TalvixCore/Screens/Overview/ColumnsFigures.h"
#include "TalvixCore/Screens/Overview/DonutFigures.h"
#include "TalvixCore/Screens/Overview/StatusMixFigures.h"
#include "TalvixCore/Screens/Overview/StatusTone.h"

namespace talvix {
namespace {

using Arc = DonutFigures::Arc;

TEST(DonutFiguresTest, ArcsGapsAndShares)
{
    struct Case {
        const char* what;
        std::vector<std::int64_t> counts;
        std::int64_t total;
        double gap;
        std::vector<Arc> arcs;
        std::vector<std::string> shares;
    };
    // The gap is cut from both ends of a slice. With {1, 7} the first slice spans 0 to 0.125, so
    // its arc runs from 0.006 to 0.119 and the next starts at 0.131. A slice of 1 in 1000 is
    // narrower than two gaps and gets no arc, but still moves the next start to 0.007. A lone
    // non-zero slice has gap 0, so its ring closes.
    const std::vector<Case> cases{
        {"no slices", {}, 0, 0, {}, {}},
        {"all zero", {0, 0}, 0, 0, {}, {"—", "—"}},
        {"one among zeros is a closed ring", {0, 5, 0}, 5, 0, {{1, 0, 1}}, {"0%", "100%", "0%"}},
        {"a single page", {1}, 1, 0, {{0, 0, 1}}, {"100%"}},
        {"halves with gaps", {1, 1}, 2, 0.006, {{0, 0.006, 0.494}, {1, 0.506, 0.994}}, {"50%", "50%"}},
        {"a sliver under two gaps draws nothing", {1, 999}, 1000, 0.006, {{1, 0.007, 0.994}}, {"0%", "100%"}},
        {"the shares of the legend add up to 100",
         {1, 7},
         8,
         0.006,
         {{0, 0.006, 0.119}, {1, 0.131, 0.994}},
         {"12%", "88%"}},
        {"thirds",
         {1, 1, 1},
         3,
         0.006,
         {{0, 0.006, 1.0 / 3 - 0.006}, {1, 1.0 / 3 + 0.006, 2.0 / 3 - 0.006}, {2, 2.0 / 3 + 0.006, 0.994}},
         {"34%", "33%", "33%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto figures = DonutFigures::of(c.counts);
        EXPECT_EQ(figures.total, c.total);
        EXPECT_DOUBLE_EQ(figures.gap, c.gap);
        // The loop below indexes both lists, so a differing size has to end the test here.
        ASSERT_EQ(figures.arcs.size(), c.arcs.size());
        for (std::size_t index = 0; index < c.arcs.size(); ++index) {
            // Skipped slices leave no placeholder, so an arc's place in the list can differ from
            // the index of its slice.
            EXPECT_EQ(figures.arcs[index].slice, c.arcs[index].slice);
            EXPECT_NEAR(figures.arcs[index].from, c.arcs[index].from, 1e-9);
            EXPECT_NEAR(figures.arcs[index].to, c.arcs[index].to, 1e-9);
        }
        EXPECT_EQ(figures.shares, c.shares);
    }
}

TEST(DonutFiguresTest, GrowthScalesAndSizesFollowTheRing)
{
    // Growth scales both ends, not just the far one, so neighbouring arcs keep meeting while the
    // ring opens.
    const Arc arc = DonutFigures::grown({2, 0.2, 0.6}, 0.5);
    EXPECT_DOUBLE_EQ(arc.from, 0.1);
    EXPECT_DOUBLE_EQ(arc.to, 0.3);
    EXPECT_DOUBLE_EQ(DonutFigures::lineWidth(92), 14.72);
    // The size is 0.18 of the ring up to a limit: 60 gives 10.8, while 92 would give 16.56 and is
    // held at 16.
    EXPECT_DOUBLE_EQ(DonutFigures::totalSize(92), 16);
    EXPECT_DOUBLE_EQ(DonutFigures::totalSize(60), 10.8);
    EXPECT_TRUE(DonutFigures::showsCaption(80, "responses"));
    EXPECT_FALSE(DonutFigures::showsCaption(79, "responses"));
    EXPECT_FALSE(DonutFigures::showsCaption(92, ""));
    // One of a thing is counted in the singular.
    const std::tuple<std::string, std::int64_t, std::string> captions[] = {
        {"links", 1, "link"}, {"links", 2, "links"}, {"links", 0, "links"}, {"HTML pages", 1, "HTML page"},
        {"responses", 1, "response"}, {"", 1, ""}};
    for (const auto& [plural, total, shown] : captions) EXPECT_EQ(DonutFigures::caption(plural, total), shown) << total;
}

TEST(StatusToneTest, LabelsAndCodesByClass)
{
    struct Case {
        std::string label;
        // Empty unless the whole label is a number that fits 64 bits: "4xx" and the long row of
        // nines have no code, while "+404" reads as 404.
        std::optional<std::int64_t> code;
        // The three part ways below 300, where the slice is ok but bar and legend stay neutral.
        // Without a code the slice turns neutral too.
        FigureTone slice, bar, legend;
    };
    using T = FigureTone;
    const std::vector<Case> cases{
        {"200", 200, T::ok, T::ink3, T::ink2},
        {"299", 299, T::ok, T::ink3, T::ink2},
        {"300", 300, T::warning, T::warning, T::warning},
        {"399", 399, T::warning, T::warning, T::warning},
        {"400", 400, T::critical, T::critical, T::critical},
        {"+404", 404, T::critical, T::critical, T::critical},
        {"500", 500, T::serverError, T::serverError, T::serverError},
        {"-5", -5, T::ok, T::ink3, T::ink2},
        {"Other", std::nullopt, T::ink3, T::ink3, T::ink2},
        {"", std::nullopt, T::ink3, T::ink3, T::ink2},
        {"4xx", std::nullopt, T::ink3, T::ink3, T::ink2},
        {"+", std::nullopt, T::ink3, T::ink3, T::ink2},
        {"99999999999999999999", std::nullopt, T::ink3, T::ink3, T::ink2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(StatusTone::code(c.label), c.code);
        EXPECT_EQ(StatusTone::slice(c.label), c.slice);
        EXPECT_EQ(StatusTone::bar(c.label), c.bar);
        EXPECT_EQ(StatusTone::legend(c.label), c.legend);
        // A label without a code still yields a number when clicked, and 200 is that fallback.
        EXPECT_EQ(StatusTone::clicked(c.label), c.code.value_or(200));
    }
    EXPECT_EQ(StatusTone::table(0), FigureTone::ink2);
    EXPECT_EQ(StatusTone::table(299), FigureTone::ink2);
    EXPECT_EQ(StatusTone::table(301), FigureTone::warning);
    EXPECT_EQ(StatusTone::table(404), FigureTone::critical);
    EXPECT_EQ(StatusTone::table(503), FigureTone::serverError);
}

// Each code takes 2 points off the width, even a single one. A code without pages is still drawn 2
// wide, so the widths may exceed what was shared: 402 of 400 here.
TEST(StatusMixFiguresTest, SegmentsShareTheWidthLeftByTheGaps)
{
    // 4 codes in 408 points leave 400 for the segments.
    EXPECT_EQ(StatusMixFigures::segmentWidths({{"200", 300}, {"301", 60}, {"404", 40}, {"500", 0}}, 408),
              (std::vector<double>{300, 60, 40, 2}));
    EXPECT_TRUE(StatusMixFigures::segmentWidths({}, 300).empty());
    // One page is shared out of 1, not divided by almost nothing.
    EXPECT_EQ(StatusMixFigures::segmentWidths({{"200", 1}}, 102), (std::vector<double>{100}));
    EXPECT_EQ(StatusMixFigures::segmentWidths({{"200", 0}}, 102), (std::vector<double>{2}));
}

TEST(ColumnsFiguresTest, ScaleHeightsSlownessAndClicks)
{
    EXPECT_EQ(ColumnsFigures::scaleMaximum({}), 1);
    EXPECT_EQ(ColumnsFigures::scaleMaximum({{"0", 1}, {"1", 0}}), 1);
    EXPECT_EQ(ColumnsFigures::scaleMaximum({{"0", 3}, {"1", 12}}), 12);
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(1, 1, 1), 46);
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(0, 1, 1), 2);
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(6, 12, 1), 23);
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(12, 12, 0), 2);
    // The height is 46 × value / maximum × (0.02 + 0.98 × growth), but at least 2. Here that is 46
    // × 120 × 0.02 = 110.4, so a value above the maximum is not cut off. At growth 0.5 the factor
    // is 0.51.
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(12000, 100, 0), 110.4);
    EXPECT_DOUBLE_EQ(ColumnsFigures::height(100, 100, 0.5), 46 * 0.51);
    const std::vector<bool> slowFromThree{false, false, false, true, true};
    for (std::size_t position = 0; position < 5; ++position) {
        // The threshold position itself is already slow; without a threshold no column is.
        EXPECT_EQ(ColumnsFigures::slow(position, 3), slowFromThree[position]);
        EXPECT_FALSE(ColumnsFigures::slow(position, std::nullopt));
    }
    EXPECT_TRUE(ColumnsFigures::clickable(1));
    EXPECT_FALSE(ColumnsFigures::clickable(0));
}

TEST(ColumnsFiguresTest, GroupedMergesTheTail)
{
    std::vector<Distribution> depths;
    for (int depth = 0; depth <= 14; ++depth)
        depths.push_back({std::to_string(depth), depth + 1});
    // The limit includes the merged column: nine stay as they are, and the last six become one,
    // labelled from its first to its last label.
    const auto grouped = ColumnsFigures::grouped(depths, 10);
    ASSERT_EQ(grouped.size(), 10u);
    for (std::size_t index = 0; index < 9; ++index)
        EXPECT_EQ(grouped[index], depths[index]);
    EXPECT_EQ(grouped.back(), (Distribution{"9–14", 10 + 11 + 12 + 13 + 14 + 15}));

    const std::vector<Distribution> ten(depths.begin(), depths.begin() + 10);
    EXPECT_EQ(ColumnsFigures::grouped(ten, 10), ten);
    EXPECT_EQ(ColumnsFigures::grouped(depths, 1), (std::vector<Distribution>{{"0–14", 120}}));
    EXPECT_EQ(ColumnsFigures::grouped(depths, 0), (std::vector<Distribution>{{"0–14", 120}}));
    EXPECT_TRUE(ColumnsFigures::grouped({}, 10).empty());
}

} // namespace
} // namespace talvix
