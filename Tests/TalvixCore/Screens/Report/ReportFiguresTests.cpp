/*
 * Checks the arithmetic behind the report's charts: splitting a bar into segments, scaling columns
 * and sizing a browser frame. Inputs and expected geometry sit in tables, and the expected numbers
 * are written as the sums they come from. Segments keep a minimum of 7 with gaps of 3 between
 * them, and share what width is left by count.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Report/ReportFigures.h"

namespace talvix {
namespace {

using namespace ReportFigures;
using ReportText::Slice;

// Labels follow position: the size is read before the push, so the first slice is s0.
std::vector<Slice> slices(std::initializer_list<std::int64_t> counts)
{
    std::vector<Slice> made;
    for (const auto count : counts) made.push_back({"s" + std::to_string(made.size()), count, ReportInk::ok});
    return made;
}

TEST(ReportFiguresTest, SplitSegments)
{
    const struct {
        std::vector<Slice> parts;
        double width;
        std::vector<Segment> segments;
    } cases[] = {
        {slices({}), 600, {}},
        {slices({0, 0}), 600, {}},
        // One slice fills the width: 7 + (600 − 7) × 1.
        {slices({5}), 600, {{0, 0, 600}}},
        // The zero slice is dropped, not drawn as a 7-point sliver; free = 600 − 3 − 14 = 583.
        {slices({3, 0, 1}), 600, {{0, 0, 7 + 583 * 0.75}, {2, 7 + 583 * 0.75 + 3, 7 + 583 * 0.25}}},
        // Too narrow for the minimum: every segment keeps 7 and the row runs past 20 points.
        {slices({1, 1, 1, 1}), 20, {{0, 0, 7}, {1, 10, 7}, {2, 20, 7}, {3, 30, 7}}},
    };
    for (const auto& k : cases) {
        const auto segments = splitSegments(k.parts, k.width);
        ASSERT_EQ(segments.size(), k.segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i].slice, k.segments[i].slice);
            EXPECT_NEAR(segments[i].x, k.segments[i].x, 1e-9);
            EXPECT_NEAR(segments[i].width, k.segments[i].width, 1e-9);
        }
        // The 20-point case is left out: four minimums and three gaps need 4 × 7 + 3 × 3 = 37, so
        // that row can't end at its width.
        if (!segments.empty() && k.width >= 40) {
            EXPECT_NEAR(segments.back().x + segments.back().width, k.width, 1e-9) << "fills the bar exactly";
        }
    }
}

TEST(ReportFiguresTest, BarsAndFrames)
{
    // The top is at least 1, even with no bars or only zero counts, so it can serve as a divisor.
    EXPECT_EQ(barsTop({}), 1);
    EXPECT_EQ(barsTop({{"a", 0}, {"b", 0}}), 1);
    EXPECT_EQ(barsTop({{"a", 10}, {"b", 5}}), 10);
    const struct {
        std::int64_t count, top;
        // Heights scale to 140 with a floor of 3: 5 of 10 gives 70, while 1 of 1000 would give
        // 0.14 and is raised to 3.
        double height;
    } bars[] = {{10, 10, 140}, {5, 10, 70}, {0, 1, 3}, {1, 1000, 3}, {0, 0, 3}};
    for (const auto& k : bars) EXPECT_DOUBLE_EQ(barHeight(k.count, k.top), k.height) << k.count << "/" << k.top;
    EXPECT_DOUBLE_EQ(barColumnWidth(0, 300), 0);
    EXPECT_DOUBLE_EQ(barColumnWidth(1, 300), 300);
    // Two gaps of 10 come off first: (320 − 20) / 3 = 100.
    EXPECT_DOUBLE_EQ(barColumnWidth(3, 320), 100);

    EXPECT_DOUBLE_EQ(browserFrameHeight(505, 1440, 900), 30 + 505 * 900.0 / 1440);
    // With either page dimension zero only the fixed 30 remains, and nothing is divided by a zero
    // width.
    EXPECT_DOUBLE_EQ(browserFrameHeight(505, 1440, 0), 30);
    EXPECT_DOUBLE_EQ(browserFrameHeight(505, 0, 900), 30);
}

} // namespace
} // namespace talvix
