/*
 * Samples Spring::at, which takes a start, a target, a starting velocity and an elapsed time, and
 * checks the shape of the motion by bounds. The tests cover damping of 1, damping below 1, and a
 * moving state handed over to a new target.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TalvixCore/Foundation/Design/Spring.h"

namespace talvix {
namespace {

TEST(SpringTest, CriticallyDampedLandsWithoutOvershoot)
{
    const Spring spring{0.28, 1, 0};
    double previous = 0;
    for (double t = 0.01; t < 1.0; t += 0.01) {
        const auto state = spring.at(0, 1, 0, t);
        // The tiny slack absorbs rounding where neighbouring samples are almost equal; the upper
        // bound has none, so any overshoot fails.
        EXPECT_GE(state.position, previous - 1e-12);
        EXPECT_LE(state.position, 1.0);
        previous = state.position;
    }
    EXPECT_GT(spring.at(0, 1, 0, 0.28).position, 0.98); // nearly there after one response
    EXPECT_TRUE(Spring::settled(spring.at(0, 1, 0, 0.6), 1, 1e-3));
    EXPECT_FALSE(Spring::settled(spring.at(0, 1, 0, 0.1), 1, 1e-3));
}

TEST(SpringTest, UnderdampedOvershootsAndSettles)
{
    const Spring spring{0.35, 0.85, 0};
    double peak = 0;
    // A standard spring with damping 0.85 overshoots by exp(-π·0.85/√(1-0.85²)), about 0.6 %, so
    // steps must be fine enough to catch a low peak.
    for (double t = 0; t < 2; t += 0.005)
        peak = std::max(peak, spring.at(0, 1, 0, t).position);
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
    EXPECT_TRUE(Spring::settled(spring.at(0, 1, 0, 2), 1, 1e-3));
}

TEST(SpringTest, VelocityCarriesIntoARetargetedMotion)
{
    const Spring spring{0.28, 1, 0};
    const auto moving = spring.at(0, 1, 0, 0.05);
    ASSERT_GT(moving.velocity, 0);
    // Heading back toward 0 while moving up: it first keeps rising a little.
    EXPECT_GT(spring.at(moving.position, 0, moving.velocity, 0.01).position, moving.position);
    // The limits: time zero gives the start exactly, a zero response jumps straight to the target,
    // and damping above 1 still arrives, given longer.
    EXPECT_EQ(spring.at(3, 7, 0, 0).position, 3);
    EXPECT_EQ((Spring{0, 1, 0}.at(3, 7, 0, 0.01).position), 7);
    EXPECT_NEAR((Spring{0.3, 2, 0}.at(0, 1, 0, 3).position), 1, 1e-3);
}

} // namespace
} // namespace talvix
