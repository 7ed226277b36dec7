/*
 * Checks the figures behind a bar chart of pages per month: grid lines, bar heights, axis labels,
 * tooltips and the text read aloud. A chart is built from a site's own months, optional rival
 * months and a compact flag, and the tests then query it. Heights and grid lines follow from the
 * scale, while the month names have to come out in UTC whatever zone is set.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/MonthChartFigures.h"

namespace talvix {
namespace {

using Month = ContentStrategy::Month;

// `count` months from `year`/`month` on, with the given first publications.
std::vector<Month> monthsFrom(int year, int month, std::vector<std::int64_t> published,
                              std::vector<std::int64_t> updated = {})
{
    std::vector<Month> months;
    // published sets the number of months. An updated list that is shorter is filled up with 0.
    for (std::size_t i = 0; i < published.size(); ++i) {
        // Counting months from 0 lets division and remainder carry into the next year. From
        // November 2023, the third month has index 10 + 2 = 12, which becomes January 2024.
        const int index = month - 1 + static_cast<int>(i);
        months.push_back({test::utcDate(year + index / 12, index % 12 + 1, 1), published[i],
                          i < updated.size() ? updated[i] : 0});
    }
    return months;
}

std::vector<std::string> gridLabels(const MonthChartFigures& chart)
{
    std::vector<std::string> labels;
    for (const auto& line : chart.grid())
        labels.push_back(line.label);
    return labels;
}

TEST(MonthChartFigures, GridLinesFollowTheScale)
{
    const auto style = test::englishStyle();
    // Scales 1 and 3 get a single line at the top, while 4 and above also get one at half height,
    // rounded up, so 5 gives 3. Having no months, or only zeros, still gives a line at 1.
    const std::vector<std::pair<std::vector<std::int64_t>, std::vector<std::string>>> cases = {
        {{}, {"1"}}, {{0, 0}, {"1"}}, {{3, 1}, {"3"}}, {{4}, {"2", "4"}}, {{2, 5}, {"3", "5"}}, {{2400}, {"1,200", "2,400"}},
    };
    for (const auto& [published, labels] : cases)
        EXPECT_EQ(gridLabels(MonthChartFigures(monthsFrom(2024, 1, published), std::nullopt, false, style)), labels);
    EXPECT_TRUE(MonthChartFigures(monthsFrom(2024, 1, {4}), std::nullopt, true, style).grid().empty());
}

TEST(MonthChartFigures, BarsStubsAndInsets)
{
    const auto style = test::englishStyle();
    const MonthChartFigures full(monthsFrom(2024, 1, {4, 1}, {2, 0}), std::nullopt, false, style);
    EXPECT_EQ(full.scale(), 4);
    // The tallest bar leaves 14 of the 214 free, so 4 on a scale of 4 is 200 high; the compact
    // chart below leaves only 2. Passing false gives a stub of height 2, whereas a value of 0 has
    // no bar.
    EXPECT_DOUBLE_EQ(full.barHeight(4, 214, true), 200);
    EXPECT_DOUBLE_EQ(full.barHeight(0, 214, true), 0);
    EXPECT_DOUBLE_EQ(full.barHeight(4, 214, false), 2);
    EXPECT_DOUBLE_EQ(full.inset(100), 16);
    // 16% of 4 would be 0.64, but the inset does not shrink below 1.
    EXPECT_DOUBLE_EQ(full.inset(4), 1);
    const MonthChartFigures compact(monthsFrom(2024, 1, {4}), std::nullopt, true, style);
    EXPECT_DOUBLE_EQ(compact.barHeight(4, 46, true), 44);
    EXPECT_DOUBLE_EQ(compact.inset(100), 12);
    // Without a rival the second bar is the month's updates; with one, the rival's months by
    // position, missing months counting 0 and surplus ones ignored.
    EXPECT_EQ(full.second(0), 2);
    const MonthChartFigures shortRival(monthsFrom(2024, 1, {1, 1}), monthsFrom(2020, 5, {7}), false, style);
    // The rival's only month is May 2020, yet its 7 stands beside January 2024 and also raises the
    // scale from 1 to 7.
    EXPECT_EQ(shortRival.second(0), 7);
    EXPECT_EQ(shortRival.second(1), 0);
    EXPECT_EQ(shortRival.scale(), 7);
    const MonthChartFigures longRival(monthsFrom(2024, 1, {1}), monthsFrom(2024, 1, {1, 9}), false, style);
    // The rival's 9 belongs to a second month that the chart does not have, so it must not stretch
    // the scale.
    EXPECT_EQ(longRival.scale(), 1);
}

TEST(MonthChartFigures, EveryThirdMonthIsLabelledInUTC)
{
    // The guard and the style both name New York, so a label formatted in either zone instead of
    // UTC would show the wrong month.
    const test::ZoneGuard zone("America/New_York");
    // New York's own zone would name each UTC month by the day before: the previous month.
    const auto style = test::englishStyle("America/New_York");
    const MonthChartFigures chart(monthsFrom(2023, 11, std::vector<std::int64_t>(24, 1)), std::nullopt, false, style);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < chart.count(); ++i)
        if (!chart.label(i).empty()) shown.push_back(std::to_string(i) + " " + chart.label(i));
    // January 2024 (cell 2) and January 2025 (cell 14) are not multiples of 3: no label at all.
    EXPECT_EQ(shown, (std::vector<std::string>{"0 Nov 23", "3 Feb", "6 May", "9 Aug", "12 Nov", "15 Feb", "18 May",
                                               "21 Aug"}));
    const MonthChartFigures fromJanuary(monthsFrom(2024, 1, std::vector<std::int64_t>(4, 0)), std::nullopt, false, style);
    EXPECT_EQ(fromJanuary.label(0), "Jan 24");
    EXPECT_EQ(fromJanuary.label(3), "Apr");
    // October plus three months is January, so a labelled cell falls on the new year and carries
    // its number. Other labels after the first show the month alone.
    const MonthChartFigures octoberStart(monthsFrom(2024, 10, std::vector<std::int64_t>(4, 0)), std::nullopt, false,
                                         style);
    EXPECT_EQ(octoberStart.label(3), "Jan 25");
    EXPECT_EQ(MonthChartFigures(monthsFrom(2024, 1, {1}), std::nullopt, true, style).label(0), "");
}

TEST(MonthChartFigures, TooltipsAndReadOut)
{
    const test::ZoneGuard zone("America/New_York");
    const auto style = test::englishStyle("America/New_York");
    // The two months cover the singular wording and the thousands separator, in the tooltip as
    // well as in the read-out.
    const MonthChartFigures own(monthsFrom(2024, 3, {1, 1234}, {0, 5}), std::nullopt, false, style);
    EXPECT_EQ(own.tooltip(0), "March 2024: 1 page first published, 0 updated");
    EXPECT_EQ(own.tooltip(1), "April 2024: 1,234 pages first published, 5 updated");
    EXPECT_EQ(own.accessibleLabel(), "Pages first published per month: Mar 2024 1, Apr 2024 1,234");
    const MonthChartFigures both(monthsFrom(2024, 3, {2}), monthsFrom(2024, 3, {3}), false, style);
    // With a rival the tooltip compares first publications only and leaves out the updates.
    EXPECT_EQ(both.tooltip(0), "March 2024: you 2, the other site 3 first published");
    // A chart without months still reads out its heading, with nothing after the colon.
    EXPECT_EQ(MonthChartFigures({}, std::nullopt, false, style).accessibleLabel(), "Pages first published per month: ");
}

} // namespace
} // namespace talvix
