/*
 * Checks how requests to one origin are spaced: pacingInterval works out the gap, reserve hands
 * out turns that far apart, and holdUntil pushes the next turn back, for instance by the delay
 * read from a Retry-After text. Times are passed in, so nothing sleeps.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Crawl/CrawlEngine/OriginPacing.h"
#include "TalvixCore/Crawl/CrawlEngine/RetryAfter.h"

namespace talvix {
namespace {

double at(Clock::TimePoint point)
{
    return secondsBetween(Clock::TimePoint{}, point);
}

TEST(OriginPacingTest, TurnsAreHandedOutOneIntervalApartInCallOrder)
{
    OriginPacing pacing;
    const Clock::TimePoint start{};
    // Each call returns the booked turn and books the next one 0.2 seconds after it, even though
    // all three calls come at the same moment.
    EXPECT_DOUBLE_EQ(at(pacing.reserve("https://a.test", 0.2, start)), 0);
    EXPECT_DOUBLE_EQ(at(pacing.reserve("https://a.test", 0.2, start)), 0.2);
    EXPECT_DOUBLE_EQ(at(pacing.reserve("https://a.test", 0.2, start)), 0.4);
    // Other origins (scheme, subdomain, port) never wait for this one.
    for (const char* other : {"http://a.test", "https://www.a.test", "https://a.test:8443"}) {
        EXPECT_DOUBLE_EQ(at(pacing.reserve(other, 0.2, start)), 0) << other;
    }
}

TEST(OriginPacingTest, ALateRequestGoesAtOnceAndStoresNowPlusInterval)
{
    OriginPacing pacing;
    pacing.reserve("o", 1, Clock::TimePoint{});
    const auto later = Clock::TimePoint{} + seconds(30);
    // The turn booked for second 1 has passed, so the request goes at 30 and the next is booked
    // for 31; idle time earns no burst.
    EXPECT_EQ(pacing.reserve("o", 1, later), later);
    EXPECT_EQ(pacing.next("o"), later + seconds(1));
}

TEST(OriginPacingTest, RetryAfterOnlyPushesLater)
{
    OriginPacing pacing;
    const Clock::TimePoint start{};
    pacing.holdUntil("o", start + seconds(30));
    // The shorter hold does not bring the turn forward from 30 to 10.
    pacing.holdUntil("o", start + seconds(10));
    EXPECT_EQ(pacing.next("o"), start + seconds(30));
    EXPECT_DOUBLE_EQ(at(pacing.reserve("o", 0.5, start)), 30);
}

TEST(OriginPacingTest, IntervalFollowsTheSpeedMode)
{
    struct Case {
        std::optional<double> adaptive;
        double extra;
        double delayMilliseconds;
        std::optional<double> rateLimit;
        double expected;
    };
    // The result is the larger of extra and the gap of the speed mode: 1 / adaptive if that is
    // set, otherwise the larger of the delay and 1 / rateLimit. For 150 ms and 5 per second that
    // is max(0.15, 0.2) = 0.2.
    const std::vector<Case> cases{
        {std::nullopt, 0, 150, 5, 0.2},        // manual: the rate is the larger gap
        {std::nullopt, 0, 0, 10, 0.1},         // public host capped at 10 per second
        {std::nullopt, 0, 0, 25, 0.04},        // local host with its own rate
        {std::nullopt, 0, 150, 25, 0.15},      // the delay is the larger gap
        {std::nullopt, 0, 0, std::nullopt, 0}, // local host, no rate: unpaced
        {std::nullopt, 5, 150, 5, 5},          // crawl-delay wins
        {2.0, 0, 150, 5, 0.5},                 // automatic speed ignores the delay
        {2.0, 5, 0, std::nullopt, 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(pacingInterval(c.adaptive, c.extra, c.delayMilliseconds, c.rateLimit), c.expected);
    }
}

TEST(RetryAfterTest, ReadsPositiveSecondsCappedAtTwoMinutes)
{
    // Less the blanks around it, the whole text must be a plain decimal number above zero; a date,
    // a unit, an exponent or inf gives no delay.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"10", 10},
        {" \t2.5 ", 2.5},
        {"600", 120},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"10s", std::nullopt},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
        {"1e3", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(retryAfterDelay(text), expected) << text;
}

} // namespace
} // namespace talvix
