/*
 * Checks how trends become the texts, tones and tints of the history screen, without a store. The
 * helpers build bare scans a day apart, earliest first, and a test sets the few figures it needs.
 * That order matters: the summary compares the last two rows, the matrix keeps the newest eight,
 * and the scan list turns the order round. Number and date styles are passed in, so the expected
 * strings are the same on any machine.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"

namespace talvix {
namespace {

using HistoryFigures::Change;

// Locale and time zone are both fixed, as the expected dates and times would otherwise shift with
// the settings of the machine.
const DateStyle utcDates{"en_US", "UTC"};

ScanTrend row(const std::string& id, double dayOffset)
{
    ScanTrend trend;
    trend.id = id;
    // With this base s0 starts on Mar 8 at 8:26 PM UTC, and each whole offset moves the day but
    // not the time: s1 is Mar 9 at 8:26 PM.
    trend.started = Date::fromReferenceSeconds(700'000'000 + dayOffset * 86'400);
    trend.state = CrawlState::completed;
    return trend;
}

std::vector<ScanTrend> rows(int count)
{
    std::vector<ScanTrend> trends;
    for (int i = 0; i < count; ++i)
        trends.push_back(row("s" + std::to_string(i), i));
    return trends;
}

TEST(HistoryFigures, ChangeSinceThePreviousScan)
{
    struct Case {
        std::int64_t previous, latest;
        bool higherIsBetter;
        Change change;
    };
    for (const Case& c : {
             Case{71, 80, true, {"+9 since the previous scan", ChangeTone::improvement}},
             Case{1200, 1450, false, {"+250 since the previous scan", ChangeTone::worsening}},
             Case{12, 3, false, {"\u22129 since the previous scan", ChangeTone::improvement}},
             Case{500, 480, true, {"\u221220 since the previous scan", ChangeTone::worsening}},
             Case{0, 1500, false, {"+1,500 since the previous scan", ChangeTone::worsening}},
             Case{7, 7, true, {"same as the previous scan", ChangeTone::neutral}},
         }) {
        // The latest count is passed first, the reverse of the order in Case; swapping the two
        // would flip each sign and tone.
        EXPECT_EQ(HistoryFigures::sinceLastScan(c.latest, c.previous, c.higherIsBetter, test::englishNumbers()), c.change)
            << c.previous << " → " << c.latest;
    }
}

TEST(HistoryFigures, SummaryOfTheLastTwoRows)
{
    auto trends = rows(3);
    trends[1].cleanPages = 1; // health 100
    trends[1].issues = 1200;
    trends[1].indexable = 9;
    trends[2].issues = 1450; // no HTML pages: health counts as 0
    trends[2].critical = 2;
    trends[2].indexable = 9;
    trends[2].broken = 3;
    const auto figures = HistoryFigures::summary(trends, test::englishNumbers());
    ASSERT_EQ(figures.size(), 5u);
    EXPECT_EQ(figures[0], (HistoryFigures::Figure{
                              "Site health", "0", {"\u2212100 since the previous scan", ChangeTone::worsening}}));
    EXPECT_EQ(figures[1].value, "1,450");
    EXPECT_EQ(figures[2].label, "Critical");
    EXPECT_EQ(figures[3].change.text, "same as the previous scan");
    EXPECT_EQ(figures[4],
              (HistoryFigures::Figure{"Broken URLs", "3", {"+3 since the previous scan", ChangeTone::worsening}}));
    // A single scan has nothing before it to compare with, so there are no figures at all.
    EXPECT_TRUE(HistoryFigures::summary(rows(1), test::englishNumbers()).empty());
}

TEST(HistoryFigures, MatrixShowsTheNewestEightScans)
{
    // Counts are looked up by scan id. Of s0 to s8 the matrix keeps s1 to s8, so the 5 lands in
    // the first cell and the 1 in the last, and the six scans between have no count.
    IssueTrend fading{"Missing title", "critical", {{"s1", 5}, {"s8", 1}}};
    const auto nine = HistoryFigures::matrix(rows(9), {fading}, test::englishNumbers(), utcDates);
    EXPECT_EQ(nine.detail, "the last 8 scans");
    ASSERT_EQ(nine.dates.size(), 8u);
    EXPECT_EQ(nine.dates.front(), "Mar 9"); // s1, a day after s0
    ASSERT_EQ(nine.rows.size(), 1u);
    const auto& cells = nine.rows[0].cells;
    EXPECT_EQ(cells.front(), (HistoryFigures::Matrix::Cell{"5", 0.40, true}));
    // The tint runs from 0.08 up to 0.40 in proportion to the highest count, here 5: a count of 5
    // gives 0.40 and a count of 1 gives 0.144. A cell without a count has no tint at all.
    EXPECT_NEAR(cells.back().tint, 0.08 + 0.32 / 5, 1e-12);
    EXPECT_EQ(cells[1], (HistoryFigures::Matrix::Cell{"\u2013", 0, false}));
    EXPECT_EQ(nine.rows[0].change, (Change{"\u22124", ChangeTone::improvement}));
    EXPECT_EQ(nine.rows[0].mark, SeverityMark::critical);

    const auto two = HistoryFigures::matrix(rows(2), {}, test::englishNumbers(), utcDates);
    EXPECT_EQ(two.detail, "every scan");
    EXPECT_EQ(two.dates.size(), 2u);
    EXPECT_EQ(two.emptyLine, "No critical or warning issues in these scans.");
}

TEST(HistoryFigures, MatrixCellsAndChanges)
{
    const auto trends = rows(3);
    // The change compares the first and last scan shown: 5, 0, 5 is no change despite the dip, and
    // 1 to 1,500 is +1,499. "All zero" has no entry for s1, so a stored 0 and a missing count are
    // both covered. An unknown severity text gets the mark for other.
    const std::vector<IssueTrend> issues = {
        {"Same at both ends", "warning", {{"s0", 5}, {"s1", 0}, {"s2", 5}}},
        {"All zero", "warning", {{"s0", 0}, {"s2", 0}}},
        {"Rising", "other text", {{"s0", 1}, {"s1", 10}, {"s2", 1500}}},
    };
    const auto matrix = HistoryFigures::matrix(trends, issues, test::englishNumbers(), utcDates);
    EXPECT_EQ(matrix.rows[0].change, (Change{"\u2013", ChangeTone::neutral}));
    EXPECT_EQ(matrix.rows[0].cells[1].text, "\u2013"); // a stored 0 shows like a missing count
    for (const auto& cell : matrix.rows[1].cells)
        EXPECT_EQ(cell, (HistoryFigures::Matrix::Cell{"\u2013", 0, false}));
    EXPECT_EQ(matrix.rows[2].mark, SeverityMark::other);
    EXPECT_EQ(matrix.rows[2].cells[2].text, "1,500");
    EXPECT_NEAR(matrix.rows[2].cells[1].tint, 0.08 + 0.32 * 10 / 1500, 1e-12);
    EXPECT_EQ(matrix.rows[2].change, (Change{"+1,499", ChangeTone::worsening}));
    EXPECT_FALSE(matrix.overflow);
    EXPECT_FALSE(matrix.emptyLine);
}

TEST(HistoryFigures, AtMostTwentyFourTypes)
{
    std::vector<IssueTrend> issues;
    // One type more than the 24 rows the matrix shows, so exactly one is left for the overflow
    // line.
    for (int i = 0; i < 25; ++i)
        issues.push_back({"Type " + std::to_string(i), "warning", {{"s0", 1}}});
    const auto matrix = HistoryFigures::matrix(rows(2), issues, test::englishNumbers(), utcDates);
    EXPECT_EQ(matrix.rows.size(), 24u);
    EXPECT_EQ(matrix.overflow, "1 more issue types not shown");
}

TEST(HistoryFigures, SameDayScansCarryTheirTime)
{
    auto trends = rows(2);
    // An hour later is still Mar 8, so the day alone would give two columns the same heading. On
    // separate days the matrix leaves the time out, while the scan list shows it there as well.
    trends[1].started = trends[0].started.addingSeconds(3600);
    const auto matrix = HistoryFigures::matrix(trends, {}, test::englishNumbers(), utcDates);
    EXPECT_EQ(matrix.dates, (std::vector<std::string>{"Mar 8, 8:26\u202FPM", "Mar 8, 9:26\u202FPM"}));
    // The scan list under the matrix writes the same scans the same way, newest first.
    const auto lines = HistoryFigures::scanLines(trends, std::nullopt, test::englishNumbers(), utcDates);
    EXPECT_EQ(lines[0].started, matrix.dates[1]);
    EXPECT_EQ(lines[1].started, matrix.dates[0]);
}

TEST(HistoryFigures, ScanLinesNewestFirst)
{
    auto trends = rows(3);
    trends[0].state = CrawlState::stopped;
    trends[1].htmlPages = 12'345;
    trends[1].cleanPages = 12'345;
    trends[1].issues = 1'234;
    trends[2].partlyRendered = true;
    const auto lines = HistoryFigures::scanLines(trends, std::string("s1"), test::englishNumbers(), utcDates);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id, "s2");
    EXPECT_EQ(lines[0].pages, "0 pages");
    // Without HTML pages the list shows a dash for health, where the summary and the chart use 0.
    EXPECT_EQ(lines[0].health, "health \u2013");
    EXPECT_EQ(lines[0].end, "complete");
    EXPECT_FALSE(lines[0].stoppedEarly);
    EXPECT_EQ(lines[0].rendering, "partly rendered") << "its rendering was switched as it ran";
    EXPECT_EQ(lines[1], (HistoryFigures::ScanLine{"s1", "Mar 9, 8:26\u202FPM", "complete", false, "12,345 pages",
                                                  "health 100", "1,234 issues", true}));
    EXPECT_EQ(lines[2].end, "stopped early");
    EXPECT_TRUE(lines[2].stoppedEarly);
    EXPECT_FALSE(lines[2].open);
    // Without an open scan no line is marked, not even s1, which was marked above.
    EXPECT_FALSE(HistoryFigures::scanLines(trends, std::nullopt, test::englishNumbers(), utcDates)[1].open);
}

TEST(HistoryFigures, TrendSeriesAndTheMatrixCrawls)
{
    auto trends = rows(9);
    trends[8].cleanPages = 1;
    trends[8].issues = 4;
    trends[8].indexable = 7;
    const auto series = HistoryFigures::series(trends);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].title, "Site health");
    EXPECT_EQ(series[0].range, (std::pair<double, double>(0, 100)));
    EXPECT_EQ(series[0].values.front(), 0); // no health plots as 0
    EXPECT_EQ(series[0].values.back(), 100);
    EXPECT_EQ(series[1].values.back(), 4);
    EXPECT_EQ(series[2].detail, "potentially indexable");
    EXPECT_EQ(series[2].values.back(), 7);
    // The charts run over all nine scans, while the matrix ids are cut to the newest eight and so
    // begin at s1.
    EXPECT_EQ(series[2].dates.size(), 9u);
    EXPECT_EQ(HistoryFigures::matrixIDs(trends).front(), "s1");
    EXPECT_EQ(HistoryFigures::matrixIDs(rows(2)), (std::vector<std::string>{"s0", "s1"}));
}

TEST(HistoryFigures, HeaderAndEmptyTexts)
{
    EXPECT_EQ(HistoryFigures::scanCountLine(1, "example.com", test::englishNumbers()), "1 scan of example.com");
    // Zero takes the plural, and an empty host leaves the space after "of" in place.
    EXPECT_EQ(HistoryFigures::scanCountLine(0, "", test::englishNumbers()), "0 scans of ");
    EXPECT_EQ(HistoryFigures::scanCountLine(1234, "example.com", test::englishNumbers()), "1,234 scans of example.com");
    EXPECT_EQ(HistoryFigures::emptyDescription("shop.example"),
              "Each time you crawl shop.example again, Kelmar adds the scan here and charts site health, issues "
              "and indexable pages over time.");
}

} // namespace
} // namespace talvix
