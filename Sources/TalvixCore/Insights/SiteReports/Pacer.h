#pragma once

#include <memory>
#include <mutex>
#include <stop_token>

#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix {

// Spaces requests at a fixed rate: each caller reserves the next free slot, one gap after the
// previous one, in the order the callers arrive, and sleeps until it comes. Thread-safe; callers
// do not hold the pacer while they sleep. Time is the monotonic clock, so a change of the wall
// clock neither stalls nor rushes the requests.
class Pacer {
public:
    // A rate of 0 or less never waits.
    explicit Pacer(double perSecond, std::shared_ptr<Clock> clock = Clock::steady());

    // Returns when the caller's slot has come, or at once when `stop` is requested.
    void wait(std::stop_token stop = {});

    double gap() const { return gap_; }

private:
    double gap_;
    std::shared_ptr<Clock> clock_;
    std::mutex mutex_;
    Clock::TimePoint next_ = Clock::TimePoint::min();
};

} // namespace talvix
