/*
 * Checks the gate that limits how many renders run at once, and the bounds put on a render's
 * time-out. The gate tests block worker threads in acquire, read the waiting count to know that
 * each one has queued, then release a lease or request a stop and see who proceeds.
 */
#include "TalvixApp/Web/RenderJob.h"
#include "TalvixApp/Web/RenderSlots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Polls for about a second (500 rounds of 2 ms), then tests the condition one last time, so the
// result reflects the state on return.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        std::this_thread::sleep_for(2ms);
    return condition();
}

TEST(RenderSlots, WaitersAreServedInOrderAndNeverOvertaken)
{
    RenderSlots gate(2);
    auto first = gate.acquire();
    auto second = gate.acquire();
    EXPECT_EQ(gate.used(), 2);

    std::atomic<int> thirdDone = 0, fourthDone = 0;
    RenderSlots::Lease third, fourth;
    std::jthread waiterThree([&] {
        third = gate.acquire();
        thirdDone = 1;
    });
    // The fourth thread starts only once the third is queued; started together, they could queue
    // in either order.
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));
    std::jthread waiterFour([&] {
        fourth = gate.acquire();
        fourthDone = 1;
    });
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 2; }));

    first.reset();
    ASSERT_TRUE(eventually([&] { return thirdDone == 1; }));
    // Gives the fourth waiter time to slip through wrongly. The released slot went to the third,
    // so the used count stays at 2.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(fourthDone, 0);
    EXPECT_EQ(gate.used(), 2);

    second.reset();
    ASSERT_TRUE(eventually([&] { return fourthDone == 1; }));
    waiterThree.join();
    waiterFour.join();
    third.reset();
    fourth.reset();
    EXPECT_EQ(gate.used(), 0);
    EXPECT_EQ(gate.waiting(), 0);
}

TEST(RenderSlots, AStoppedWaiterLeavesTheQueue)
{
    RenderSlots gate(1);
    auto held = gate.acquire();
    std::stop_source stop;
    RenderSlots::Lease given = RenderSlots::Lease();
    std::jthread waiter([&] { given = gate.acquire(stop.get_token()); });
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));
    stop.request_stop();
    waiter.join();
    EXPECT_FALSE(given);
    EXPECT_EQ(gate.waiting(), 0);
    held.reset();
    EXPECT_EQ(gate.used(), 0);
}

TEST(RenderJob, TimeOutsAreBounded)
{
    // Values under 5 rise to 5 and values over 30 drop to 30. NAN compares false with any bound,
    // so it needs its own row: it must come out as 5.
    const std::pair<double, double> cases[] = {{2, 5}, {60, 30}, {12, 12}, {5, 5}, {30, 30}, {NAN, 5}, {-1, 5}};
    for (const auto& [given, used] : cases)
        EXPECT_EQ(RenderJob::clampTimeout(given), used) << given;
}

} // namespace
} // namespace talvix
