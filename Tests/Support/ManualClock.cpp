#include "Support/ManualClock.h"

#include <thread>

namespace talvix::test {

Clock::TimePoint ManualClock::now() const
{
    return TimePoint(Duration(ticks_.load()));
}

bool ManualClock::waitUntil(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                            TimePoint deadline, std::stop_token stop, const std::function<bool()>& ready)
{
    // Nobody notifies the waiter's own condition when the test advances the time, so the wait
    // looks at the manual time again every real millisecond.
    ++sleepers_;
    while (!ready() && !stop.stop_requested() && now() < deadline) {
        condition.wait_for(lock, stop, std::chrono::milliseconds(1), ready);
    }
    --sleepers_;
    return ready();
}

void ManualClock::advance(Duration step)
{
    ticks_ += step.count();
}

bool ManualClock::waitForSleepers(int count, std::chrono::milliseconds limit) const
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (sleepers_.load() < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace talvix::test
