/*
 * Checks the two clocks' waits: the steady clock sleeps in real time and ends early on a stop
 * request, and the manual one moves only when the test advances it. Each test pairs a waiting
 * thread with one that acts on it. With the manual clock, waitForSleepers orders the two, so the
 * action can't come before the wait.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Support/ManualClock.h"
#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix {
namespace {

TEST(ClockTest, SteadySleepEndsPromptlyOnStop)
{
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(Clock::steady()->sleepFor(std::chrono::seconds(30), stop.get_token()));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    stopper.join();
    // A default stop_token can never be stopped, so this sleep runs its full time and returns
    // true.
    EXPECT_TRUE(Clock::steady()->sleepFor(std::chrono::milliseconds(1), std::stop_token{}));
}

TEST(ClockTest, ManualSleepEndsOnlyWhenTimeIsAdvancedPastItsDeadline)
{
    test::ManualClock clock;
    std::atomic<bool> woke = false;
    std::thread sleeper([&] {
        EXPECT_TRUE(clock.sleepFor(seconds(5), std::stop_token{}));
        woke = true;
    });
    // Time may move only once the sleeper waits: had 4.9 passed first, its deadline would be 9.9
    // and the later 0.1 would not wake it.
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advanceSeconds(4.9);
    // Real time, in which a sleeper woken too early could set the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(woke);
    clock.advanceSeconds(0.1);
    sleeper.join();
    EXPECT_TRUE(woke);
    EXPECT_DOUBLE_EQ(clock.elapsed(), 5);
}

TEST(ClockTest, WaitEndsWhenItsConditionIsMet)
{
    test::ManualClock clock;
    std::mutex mutex;
    std::condition_variable_any condition;
    bool ready = false;
    std::thread setter([&] {
        ASSERT_TRUE(clock.waitForSleepers(1));
        std::lock_guard lock(mutex);
        ready = true;
        condition.notify_all();
    });
    std::unique_lock lock(mutex);
    // Nobody advances this clock, so the 60 seconds can't run out; the wait gives up the lock
    // meanwhile, which lets the setter take it.
    EXPECT_TRUE(clock.waitUntil(condition, lock, clock.now() + seconds(60), {}, [&] { return ready; }));
    // Were the wait to end early, the setter would still need the mutex, and joining with it held
    // would hang.
    lock.unlock();
    setter.join();
}

} // namespace
} // namespace talvix
