#pragma once

#include <atomic>
#include <chrono>

#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix::test {

// A clock that moves only when the test says so. Waits end when `advance` carries the time past
// their deadline, when they are stopped, or when what they wait for becomes true.
class ManualClock final : public Clock {
public:
    TimePoint now() const override;
    bool waitUntil(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   std::stop_token stop, const std::function<bool()>& ready) override;

    void advance(Duration step);
    void advanceSeconds(double value) { advance(seconds(value)); }
    // Seconds since the clock was made.
    double elapsed() const { return secondsBetween(TimePoint{}, now()); }

    // Threads waiting on this clock right now.
    int sleepers() const { return sleepers_.load(); }
    // Blocks (in real time, at most `limit`) until at least `count` threads wait on this clock.
    bool waitForSleepers(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    std::atomic<TimePoint::rep> ticks_{0};
    std::atomic<int> sleepers_{0};
};

} // namespace talvix::test
