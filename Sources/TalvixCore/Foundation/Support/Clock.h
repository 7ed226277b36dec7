#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace talvix {

// The monotonic clock behind every wait of a crawl: pacing, back-off, polling and sampling.
// Wall-clock steps never move it. Tests substitute a clock they step by hand, so that pacing and
// sampling are tested without sleeping.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;

    // Waits on `condition` (with `lock` held on entry and on return) until `ready()` holds,
    // `deadline` passes or `stop` is requested, and returns `ready()`. Whoever changes what `ready`
    // reads must notify `condition`.
    virtual bool waitUntil(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                           TimePoint deadline, std::stop_token stop, const std::function<bool()>& ready) = 0;

    // Sleeps until `deadline`. False when `stop` ended the sleep early.
    bool sleepUntil(TimePoint deadline, std::stop_token stop);
    bool sleepFor(Duration duration, std::stop_token stop) { return sleepUntil(now() + duration, stop); }

    // The process's real steady clock.
    static std::shared_ptr<Clock> steady();
};

// Converts seconds (which may be fractional) into a clock duration.
Clock::Duration seconds(double value);
// Seconds between two instants, as a floating-point number.
double secondsBetween(Clock::TimePoint from, Clock::TimePoint to);

} // namespace talvix
