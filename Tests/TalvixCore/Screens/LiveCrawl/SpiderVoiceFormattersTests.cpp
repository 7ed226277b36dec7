/*
 * Pins the wording of the numbers the narrator speaks: milliseconds, rates and durations. Each
 * formatter has a table of values run through one parameterized test, with the values chosen
 * around the points where rounding changes the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {
namespace {

// The value is in seconds for milliseconds and durations, and in URLs a second for rates.
struct FormatCase {
    double value;
    std::string expected;
};

class NarratorMillisecondsTest : public ::testing::TestWithParam<FormatCase> {};
TEST_P(NarratorMillisecondsTest, RoundsToGroupedMilliseconds)
{
    EXPECT_EQ(SpiderVoice::ms(GetParam().value, test::englishLocale()), GetParam().expected);
}
// Seconds are multiplied by 1,000 and rounded: 0.2344 gives 234.4 and so 234, while 0.0005 gives
// 0.5 and goes up to 1.
INSTANTIATE_TEST_SUITE_P(Cases, NarratorMillisecondsTest,
                         ::testing::Values(FormatCase{0.2344, "234 ms"}, FormatCase{1.5, "1,500 ms"},
                                           FormatCase{0, "0 ms"}, FormatCase{0.0005, "1 ms"}));

class NarratorRateTest : public ::testing::TestWithParam<FormatCase> {};
TEST_P(NarratorRateTest, WholeOrOneDecimal)
{
    EXPECT_EQ(SpiderVoice::rate(GetParam().value, test::englishLocale()), GetParam().expected);
}
// The value is rounded to one decimal first, and a zero decimal is then dropped: 9.949 gives 9.9,
// but 9.97 gives 10.0 and reads "10". 9.95 must go up as well, although the nearest double lies
// slightly below it.
INSTANTIATE_TEST_SUITE_P(Cases, NarratorRateTest,
                         ::testing::Values(FormatCase{10, "10 a second"}, FormatCase{9.95, "10 a second"},
                                           FormatCase{9.97, "10 a second"}, FormatCase{2, "2 a second"},
                                           FormatCase{2.4, "2.4 a second"}, FormatCase{9.94, "9.9 a second"},
                                           FormatCase{9.949, "9.9 a second"}, FormatCase{0.5, "0.5 a second"},
                                           FormatCase{0, "0 a second"}));

// Both separators come from the locale passed in: the comma as decimal sign in 2.4, the point as
// grouping sign in 1500.
TEST(NarratorRateTest, WritesTheWindowsDecimalSeparator)
{
    EXPECT_EQ(SpiderVoice::rate(2.4, numberLocale("\u202F", ",")), "2,4 a second");
    EXPECT_EQ(SpiderVoice::rate(1500, numberLocale(".", ",")), "1.500 a second");
}

class NarratorDurationTest : public ::testing::TestWithParam<FormatCase> {};
TEST_P(NarratorDurationTest, MinutesAndHours)
{
    EXPECT_EQ(SpiderVoice::duration(GetParam().value), GetParam().expected);
}
// Anything below 60 seconds is under a minute, even 59.9. From there minutes are rounded before
// hours are split off: 89 s is 1.48 and gives 1 min, 90 s is 1.5 and gives 2, and 3570 s is 59.5,
// which becomes 60 and must read "1 h", not "60 min".
INSTANTIATE_TEST_SUITE_P(Cases, NarratorDurationTest,
                         ::testing::Values(FormatCase{59.9, "under a minute"}, FormatCase{0, "under a minute"},
                                           FormatCase{60, "1 min"}, FormatCase{89, "1 min"}, FormatCase{90, "2 min"},
                                           FormatCase{3540, "59 min"}, FormatCase{3570, "1 h"},
                                           FormatCase{5400, "1 h 30 min"}, FormatCase{7200, "2 h"}));

} // namespace
} // namespace talvix
