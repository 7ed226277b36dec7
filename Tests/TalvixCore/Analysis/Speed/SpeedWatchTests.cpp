/*
 * Feeds SpeedWatch made-up moments to pin when watching a page ends: once it has finished, settled
 * and gone quiet, or when time runs out. Each pass takes the current time, whether the page has
 * finished and the last activity, and returns the pause until the next pass, or nothing to stop.
 * The watch remembers earlier passes, so their order matters.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedWatch.h"

namespace talvix {
namespace {

constexpr Date start = Date::fromReferenceSeconds(1000);

Date at(double seconds)
{
    return start.addingSeconds(seconds);
}

struct Pass {
    double now;
    bool finished;
    double lastActivity;
    std::optional<double> pause; // none: watching stops
};

TEST(SpeedWatch, StopRule)
{
    // The limits of 2, 10 and 60 s are exclusive: a pass exactly on one goes on, and one 0.01 s
    // later stops. Quiet of 1.45 s still waits, 1.55 s is enough. Past 12 s without a finish the
    // pause grows from 0.07 to 0.25.
    const struct {
        const char* name;
        std::vector<Pass> passes;
    } cases[] = {
        // Finish first seen at 3.0 s, last byte at 2.5 s: quiet alone would allow 4.5 s, but
        // settling needs more than 2 s.
        {"settles for more than 2 s",
         {{0, false, 0, 0.07}, {3.0, true, 2.5, 0.07}, {4.6, true, 2.5, 0.07}, {5.0, true, 2.5, 0.07},
          {5.01, true, 2.5, std::nullopt}}},
        {"waits for the link to be quiet",
         {{1.0, true, 1.0, 0.07}, {3.1, true, 2.9, 0.07}, {4.35, true, 2.9, 0.07}, {4.45, true, 2.9, std::nullopt}}},
        {"traffic after the finish ends 10 s after settling",
         {{1.0, true, 1.0, 0.07}, {6.0, true, 5.95, 0.07}, {11.0, true, 10.95, 0.07},
          {11.01, true, 11.0, std::nullopt}}},
        {"a finish seen again does not move the settled moment",
         {{2.0, true, 2.0, 0.07}, {3.0, false, 3.0, 0.07}, {4.01, true, 2.0, std::nullopt}}},
        {"a page that never finishes is watched for 60 s",
         {{0, false, 0, 0.07}, {12.0, false, 12.0, 0.07}, {12.01, false, 12.0, 0.25}, {60.0, false, 60.0, 0.25},
          {60.01, false, 60.0, std::nullopt}}},
    };
    for (const auto& c : cases) {
        // A new watch for each case, because the settled moment would carry over.
        SpeedWatch watch(start);
        for (const auto& pass : c.passes) {
            const auto pause = watch.pass(at(pass.now), pass.finished, at(pass.lastActivity));
            EXPECT_EQ(pause.has_value(), pass.pause.has_value()) << c.name << " at " << pass.now;
            if (pause && pass.pause) {
                EXPECT_DOUBLE_EQ(*pause, *pass.pause) << c.name << " at " << pass.now;
            }
        }
    }
}

TEST(SpeedWatch, SettlesOnceInTheFirstPassThatSeesTheFinish)
{
    SpeedWatch watch(start);
    EXPECT_FALSE(watch.settled());
    watch.pass(at(1), false, at(1));
    EXPECT_FALSE(watch.settled());
    watch.pass(at(2), true, at(2));
    watch.pass(at(2.5), true, at(2.5));
    EXPECT_EQ(watch.settled(), at(2));
}

} // namespace
} // namespace talvix
