/*
 * Supplies the real steady clock and builds plain sleeping on top of the virtual waitUntil, so a
 * substituted clock governs sleeps too.
 */
#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix {

namespace {

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    bool waitUntil(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   std::stop_token stop, const std::function<bool()>& ready) override
    {
        // This overload also wakes on a stop request and returns the last result of `ready`.
        return condition.wait_until(lock, stop, deadline, ready);
    }
};

} // namespace

bool Clock::sleepUntil(TimePoint deadline, std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any condition;
    std::unique_lock lock(mutex);
    // Nobody else can notify this local condition and the predicate never holds, so only the
    // deadline or a stop ends the wait.
    waitUntil(condition, lock, deadline, stop, [] { return false; });
    return !stop.stop_requested();
}

std::shared_ptr<Clock> Clock::steady()
{
    // One instance shared by all callers; initialisation of a local static is thread-safe.
    static const auto clock = std::make_shared<SteadyClock>();
    return clock;
}

Clock::Duration seconds(double value)
{
    // The cast cuts off whatever is finer than a clock tick.
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(value));
}

double secondsBetween(Clock::TimePoint from, Clock::TimePoint to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace talvix
