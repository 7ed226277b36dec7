#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix {

// The earliest time of the next request per origin. Turns are handed out in the order asked
// for, one interval after the previous turn (not after the previous response), so a slow answer
// does not slow the queue behind it. Times are on the monotonic clock, so a wall-clock step never
// stalls an origin. Not synchronised: the engine calls it under its own lock.
class OriginPacing {
public:
    using TimePoint = Clock::TimePoint;

    // Takes the origin's next turn: the later of `now` and its stored time. The stored time
    // moves to that turn plus `intervalSeconds`. A turn taken is consumed even if its request is
    // never sent.
    TimePoint reserve(const std::string& origin, double intervalSeconds, TimePoint now);

    // Moves the origin's next turn to `until` unless it is already later (a server's
    // Retry-After).
    void holdUntil(const std::string& origin, TimePoint until);

    std::optional<TimePoint> next(const std::string& origin) const;
    void clear() { next_.clear(); }

private:
    std::unordered_map<std::string, TimePoint> next_;
};

// The gap in seconds between two requests to one origin. With automatic speed the controller's
// `adaptiveRate` decides alone; otherwise the user's delay, raised to the reciprocal of
// `rateLimit` when one applies. The robots crawl-delay `extra` is a floor in both modes.
double pacingInterval(std::optional<double> adaptiveRate, double extra, double delayMilliseconds,
                      std::optional<double> rateLimit);

} // namespace talvix
