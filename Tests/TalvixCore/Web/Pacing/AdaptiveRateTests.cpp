#include <gtest/gtest.h>

#include "TalvixCore/Web/Pacing/AdaptiveRate.h"

namespace talvix {
namespace {

using Pace = AdaptiveRate::Pace;

// A fast, healthy sample: achieved keeps up with any rate, no wait reading, no strain.
void healthy(AdaptiveRate& controller, double t, double ceiling = 10)
{
    controller.update(t, ceiling, 1000, std::nullopt, 0);
}

TEST(AdaptiveRateTest, StartsAtTwoOrTheLowerCeiling)
{
    EXPECT_EQ(AdaptiveRate(10).rate, 2);
    EXPECT_EQ(AdaptiveRate(10).pace, Pace::rising);
    EXPECT_EQ(AdaptiveRate(0.5).rate, 0.5);
    EXPECT_FALSE(AdaptiveRate(10).baseline);
    EXPECT_EQ(AdaptiveRate(10), AdaptiveRate(20));
    EXPECT_NE(AdaptiveRate(10), AdaptiveRate(1));
}

TEST(AdaptiveRateTest, StrainHalvesToTheFloorAndKeepsTheFirstKnee)
{
    AdaptiveRate controller(10);
    controller.rate = 0.8;
    controller.update(10, 10, 1, std::nullopt, 1);
    EXPECT_EQ(controller.rate, 0.5);
    EXPECT_EQ(controller.pace, Pace::backingOff);
    EXPECT_EQ(controller.knee, 0.8);
    EXPECT_EQ(controller.holdUntil, 40);

    controller.update(11, 10, 1, std::nullopt, 2);
    EXPECT_EQ(controller.rate, 0.5);
    EXPECT_EQ(controller.knee, 0.8);
    EXPECT_EQ(controller.kneeAt, 10);
    EXPECT_EQ(controller.holdUntil, 41);
}

TEST(AdaptiveRateTest, SlownessNeedsBothRatioAndMargin)
{
    AdaptiveRate slow(10);
    slow.baseline = 1.0;
    slow.rate = 4;
    slow.update(5, 10, 10, 2.1, 0);
    EXPECT_EQ(slow.pace, Pace::slowing);
    EXPECT_EQ(slow.rate, 3);
    EXPECT_EQ(slow.baseline, 1.0);
    EXPECT_EQ(slow.knee, 4);

    AdaptiveRate noisy(10);
    noisy.baseline = 0.1;
    noisy.update(5, 10, 10, 0.35, 0);
    EXPECT_NE(noisy.pace, Pace::slowing);
    EXPECT_DOUBLE_EQ(*noisy.baseline, 0.105);

    AdaptiveRate faster(10);
    faster.baseline = 0.5;
    faster.update(5, 10, 10, 0.2, 0);
    EXPECT_EQ(faster.baseline, 0.2);
}

TEST(AdaptiveRateTest, CutsAreThreeSecondsApartAndHoldsReadHolding)
{
    AdaptiveRate controller(10);
    controller.baseline = 0.1;
    controller.rate = 8;
    controller.update(100, 10, 10, 1.0, 0);
    EXPECT_EQ(controller.rate, 6);
    controller.update(102, 10, 10, 1.0, 0);
    EXPECT_EQ(controller.rate, 6);
    EXPECT_EQ(controller.pace, Pace::slowing);
    EXPECT_EQ(controller.holdUntil, 112);

    controller.update(103, 10, 1000, 0.1, 0);
    EXPECT_EQ(controller.pace, Pace::holding);
    EXPECT_EQ(controller.rate, 6);
}

TEST(AdaptiveRateTest, GrowsByTwentyPercentUntilTheCeiling)
{
    AdaptiveRate controller(3);
    const std::vector<std::pair<double, Pace>> expected{
        {2.4, Pace::rising}, {2.88, Pace::rising}, {3, Pace::ceiling}, {3, Pace::ceiling}};
    double t = 0;
    for (const auto& [rate, pace] : expected) {
        healthy(controller, t, 3);
        EXPECT_DOUBLE_EQ(controller.rate, rate) << "at t=" << t;
        EXPECT_EQ(controller.pace, pace) << "at t=" << t;
        t += 2;
    }
}

TEST(AdaptiveRateTest, DoesNotGrowInsideAHoldOrWhenTheRateIsNotUsed)
{
    AdaptiveRate controller(10);
    healthy(controller, 0);
    healthy(controller, 1);
    EXPECT_DOUBLE_EQ(controller.rate, 2.4);

    controller.update(3, 10, 1.0, std::nullopt, 0);
    EXPECT_EQ(controller.pace, Pace::steady);
    EXPECT_DOUBLE_EQ(controller.rate, 2.4);
}

TEST(AdaptiveRateTest, ProbesNearTheKneeAndForgetsItOncePassed)
{
    AdaptiveRate controller(10);
    controller.knee = 5;
    controller.kneeAt = 0;
    controller.rate = 4;
    healthy(controller, 1);
    EXPECT_DOUBLE_EQ(controller.rate, 4.2);
    EXPECT_EQ(controller.pace, Pace::probing);
    EXPECT_EQ(controller.holdUntil, 6);

    double t = 6;
    while (controller.knee) {
        healthy(controller, t);
        t += 5;
        ASSERT_LT(t, 200);
    }
    EXPECT_GT(controller.rate, 5.75);
}

TEST(AdaptiveRateTest, KneeFarAboveGrowsFastAndExpiresAfterFiveMinutes)
{
    AdaptiveRate controller(10);
    controller.knee = 9;
    controller.kneeAt = 100;
    controller.rate = 2;
    healthy(controller, 400);
    EXPECT_DOUBLE_EQ(controller.rate, 2.4);
    EXPECT_EQ(controller.pace, Pace::rising);
    EXPECT_EQ(controller.knee, 9);

    controller.update(400.5, 10, 1000, std::nullopt, 0);
    EXPECT_FALSE(controller.knee);
}

TEST(AdaptiveRateTest, LoweredCeilingAppliesDuringAHold)
{
    AdaptiveRate controller(10);
    controller.rate = 6;
    controller.holdUntil = 50;
    controller.update(10, 3, 10, std::nullopt, 0);
    EXPECT_EQ(controller.rate, 3);
}

TEST(AdaptiveRateTest, PaceTextsRoundTrip)
{
    for (auto pace : allCases<Pace>())
        EXPECT_EQ(fromString<Pace>(toString(pace)), pace);
    EXPECT_EQ(allCases<Pace>().size(), 7u);
    EXPECT_EQ(toString(Pace::backingOff), "backingOff");
    EXPECT_FALSE(fromString<Pace>("BackingOff"));
}

} // namespace
} // namespace talvix
