/*
 * Checks how the strategy screens write counts, shares, rates, gaps, times and dates. The number
 * tests are tables of input and expected text, with values placed on both sides of each limit
 * where the format changes. The date tests set the process zone to New York and compare reading a
 * date there with reading it in UTC.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"

namespace talvix {
namespace {

using namespace strategyformat;


// Up to 9,999 the count is written in full, below a million in thousands, and from there in
// millions with one decimal. Thousands are cut off, not rounded: 10,999 gives 10k, and 999,999
// gives 999k, so "1000k" can't appear.
TEST(StrategyFormat, CompactCountsInThreeBands)
{
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},           {512, "512"},         {9'999, "9,999"},     {10'000, "10k"},   {10'999, "10k"},
        {12'999, "12k"},    {999'999, "999k"},    {1'000'000, "1.0M"},  {2'345'678, "2.3M"},
        {12'345'678, "12.3M"}, {-1'234, "-1,234"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(compact(count, test::englishNumbers()), text) << count;
}

TEST(StrategyFormat, PercentRateGapAndMilliseconds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A share above 0 but under 0.01 reads "<1%", even 0.0099, which would round to 1. Halves go
    // up, and a share above 1 is not capped.
    const std::vector<std::pair<double, std::string>> percents = {
        {0, "0%"},      {0.004, "<1%"}, {0.0099, "<1%"}, {0.01, "1%"},   {0.015, "2%"}, {0.125, "13%"},
        {0.994, "99%"}, {0.995, "100%"}, {1, "100%"},    {1.04, "104%"}, {nan, "\u2014"}, {inf, "\u2014"},
    };
    for (const auto& [share, text] : percents)
        EXPECT_EQ(percent(share), text) << share;
    // The number of decimals is chosen before rounding: 9.96 is below 10, keeps one decimal and
    // becomes "10.0", while 10 itself has none.
    const std::vector<std::pair<double, std::string>> rates = {
        {0, "0"}, {0.04, "0.0"}, {2.5, "2.5"}, {9.96, "10.0"}, {10, "10"}, {1234.4, "1,234"}, {nan, "\u2014"},
    };
    for (const auto& [value, text] : rates)
        EXPECT_EQ(rate(value, test::englishNumbers()), text) << value;
    const std::vector<std::pair<double, std::string>> gaps = {
        {0.4, "<1"}, {2.5, "3"}, {1234.5, "1,235"}, {inf, "\u2014"},
    };
    for (const auto& [days, text] : gaps)
        EXPECT_EQ(gap(days, test::englishNumbers()), text) << days;
    // Zero and negative times count as not measured. A small positive time is still a measurement,
    // so 0.0004 s reads "0 ms".
    const std::vector<std::pair<double, std::string>> times = {
        {0, "\u2014"}, {-1, "\u2014"}, {0.0004, "0 ms"}, {0.0005, "1 ms"}, {0.2345, "235 ms"}, {1.5, "1,500 ms"},
        {nan, "\u2014"},
    };
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(ms(seconds, test::englishNumbers()), text) << seconds;
}

TEST(StrategyFormat, CountedNounsTakeThePluralUnlessExactlyOne)
{
    EXPECT_EQ(counted(1, "page", test::englishNumbers()), "1 page");
    EXPECT_EQ(counted(0, "page", test::englishNumbers()), "0 pages");
    EXPECT_EQ(counted(1204, "topic", test::englishNumbers()), "1,204 topics");
}

TEST(StrategyFormat, CalendarDatesReadInUTCWhateverTheUserZone)
{
    const test::ZoneGuard zone("America/New_York");
    const DateStyle newYork{"en_US", "America/New_York"};
    // Midnight UTC is 20:00 on 30 April in New York, so the two zones give different days and
    // different months.
    const Date mayFirst = test::utcDate(2024, 5, 1);
    // A stored calendar date is a UTC midnight: in New York's own zone it is still April.
    EXPECT_EQ(day(mayFirst, newYork), "Apr 30, 2024");
    EXPECT_EQ(day(mayFirst, newYork.inUTC()), "May 1, 2024");
    EXPECT_EQ(month(mayFirst, newYork.inUTC()), "May 2024");
    EXPECT_EQ(day(test::utcDate(2025, 3, 1), newYork.inUTC()), "Mar 1, 2025");
    EXPECT_EQ(day(test::utcDate(2025, 3, 5), DateStyle{"en_GB", "UTC"}), "5 Mar 2025");
    EXPECT_EQ(isoDay(mayFirst), "2024-05-01");
    // 00:30 in Tokyo is the previous day in UTC, and the file says so.
    EXPECT_EQ(isoDay(test::utcDate(2025, 3, 4, 15, 30)), "2025-03-04");
}

} // namespace
} // namespace talvix
