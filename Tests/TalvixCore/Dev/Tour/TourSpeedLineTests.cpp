/*
 * Pins the exact text tourSpeedLine builds from a device word, an address, an optional result and
 * an optional problem. A result alone gives a line of figures followed by indented fix and ok
 * lines; a missing result or a given problem gives the short problem form instead.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Dev/Tour/TourSpeedLine.h"

namespace talvix {
namespace {

TEST(TourSpeedLineTest, AResultGivesTimingsAdviceAndPassedChecks)
{
    SpeedResult result;
    result.score = 71;
    result.timings.answer = 0.123;
    result.timings.first = 1.5;
    result.timings.main = 2.25;
    result.timings.fill = 3;
    // busy and jumps print with three decimals, so 0.0456 becomes 0.046; the timings above print
    // with two, so 0.123 becomes 0.12.
    result.timings.busy = 0.0456;
    result.timings.jumps = 0.1;
    result.loads = 3;
    result.files = 9;
    result.bytes = 123456;
    result.slowed = true;
    // The main text is cut to 80 characters, not bytes: 79 letters plus é fill it and z is
    // dropped. A cut at 80 bytes would split the two-byte é.
    result.mainContent = std::string(79, 'a') + "éz";
    SpeedSuggestion withSeconds;
    withSeconds.title = "Shrink images";
    withSeconds.summary = "1 image";
    // Seconds round to one decimal, giving "1 image, 1.3 s"; the suggestion without seconds shows
    // its summary alone.
    withSeconds.seconds = 1.26;
    SpeedSuggestion without;
    without.title = "Defer scripts";
    without.summary = "2 scripts";
    result.suggestions = {withSeconds, without};
    result.passed = {"Text compression", "Caching"};

    // No loaded time is set above, and it prints as -1.00.
    EXPECT_EQ(tourSpeedLine("mobile", "https://speed.example/", result, std::nullopt),
              "speed mobile https://speed.example/ score 71 answer 0.12 first 1.50 main 2.25 fill 3.00 busy 0.046 "
              "jumps 0.100 loaded -1.00 loads 3 files 9 bytes 123456 slowed true main: " +
                  std::string(79, 'a') + "é" +
                  "\n  fix: Shrink images [1 image, 1.3 s] | Defer scripts [2 scripts]\n  ok: Text compression | Caching\n");
}

TEST(TourSpeedLineTest, WithoutAResultOrWithAProblemItSaysTheProblem)
{
    EXPECT_EQ(tourSpeedLine("desktop", "https://a.example/", std::nullopt, std::nullopt),
              "speed desktop https://a.example/ problem: none");
    // A problem wins even when a result is present. Unlike the full form, the problem form has no
    // closing line break.
    EXPECT_EQ(tourSpeedLine("desktop", "https://a.example/", SpeedResult(), std::string("The page did not load.")),
              "speed desktop https://a.example/ problem: The page did not load.");
}

} // namespace
} // namespace talvix
