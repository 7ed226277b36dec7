/*
 * Turns a series of numbers into a small line chart and its text. A scale comes from the values or
 * from a given range, the points are then mapped through that scale onto a canvas, and the
 * readouts format the same series as words. Series that are empty, flat or one value long have
 * fixed results of their own.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/History/TrendPlot.h"

namespace talvix {
namespace {

using TrendPlot::Point;
using TrendPlot::Scale;

TEST(TrendPlot, Scales)
{
    struct Case {
        std::vector<double> values;
        std::optional<std::pair<double, double>> range;
        Scale scale;
    };
    // Without a range the scale runs from 0 to 15% above the largest value, so 20 gives 20 × 1.15
    // = 23. The top stays at least 1 above the bottom, which widens 5 to 5.5 into 5 to 6.
    for (const Case& c : {
             Case{{40, 55, 70}, std::pair<double, double>(0, 100), {0, 100}},
             Case{{10, 20}, std::nullopt, {0, 23}},
             Case{{0, 0, 0}, std::nullopt, {0, 1}},
             Case{{}, std::nullopt, {0, 1.15}},
             Case{{1, 2}, std::pair<double, double>(5, 5.5), {5, 6}},
         }) {
        const Scale scale = TrendPlot::scale(c.values, c.range);
        EXPECT_NEAR(scale.bottom, c.scale.bottom, 1e-12);
        EXPECT_NEAR(scale.top, c.scale.top, 1e-12);
    }
}

TEST(TrendPlot, PointsSpreadEvenlyAcrossTheCanvas)
{
    const auto health = TrendPlot::points({40, 55, 70}, {0, 100}, 300, 90);
    ASSERT_EQ(health.size(), 3u);
    // y grows downwards: 40 on a scale of 0 to 100 lands at (1 − 0.4) × 90 = 54. Three points
    // leave two gaps of 150.
    const std::vector<Point> expected = {{0, 54}, {150, 40.5}, {300, 27}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(health[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(health[i].y, expected[i].y, 1e-9);
    }
    const std::vector<double> issues = {10, 20};
    const auto two = TrendPlot::points(issues, TrendPlot::scale(issues, std::nullopt), 300, 90);
    EXPECT_NEAR(two[1].y, (1 - 20.0 / 23.0) * 90, 1e-9);
    EXPECT_NEAR(two[1].y, 11.7, 0.05);
    const auto flat = TrendPlot::points({0, 0, 0}, {0, 1}, 300, 90);
    for (const auto& point : flat)
        EXPECT_EQ(point.y, 90);
    // One value leaves no gap to spread across the width, so there is no line at all.
    EXPECT_TRUE(TrendPlot::points({7}, {0, 1}, 300, 90).empty());
    EXPECT_TRUE(TrendPlot::points({}, {0, 1}, 300, 90).empty());
    EXPECT_EQ(TrendPlot::dotRadius(2, 3), 4);
    EXPECT_EQ(TrendPlot::dotRadius(1, 3), 2.5);
}

TEST(TrendPlot, ReadoutAndAccessibleText)
{
        EXPECT_EQ(TrendPlot::latest({7}, test::englishNumbers()), "7");
    // With a single scan, the previous value falls back to that same scan.
    EXPECT_EQ(TrendPlot::previous({7}, test::englishNumbers()), "was 7");
    EXPECT_EQ(TrendPlot::latest({}, test::englishNumbers()), "0");
    EXPECT_EQ(TrendPlot::previous({}, test::englishNumbers()), "was 0");
    EXPECT_EQ(TrendPlot::latest({1, 12345.4}, test::englishNumbers()), "12,345");
    // "was" is the scan before the newest, as "since the previous scan" beside it counts.
    EXPECT_EQ(TrendPlot::previous({58, 51, 58}, test::englishNumbers()), "was 51");
    EXPECT_EQ(TrendPlot::accessibleText("Issues", {120, 98.6}, test::englishNumbers()), "Issues: 120, 99");
}

} // namespace
} // namespace talvix
