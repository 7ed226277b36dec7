#pragma once

#include <optional>

#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {

// When a lab load has been watched long enough, and how long to pause between its snapshots. A
// page counts as settled from the first pass that sees it finished; watching stops once the
// link has been quiet for 1.5 s and 2 s have passed since settling, 10 s after settling in any
// case, or 60 s after the request. All comparisons are strict. Pure: the caller brings the clock.
class SpeedWatch {
public:
    explicit SpeedWatch(Date start) : start_(start) {}

    // One pass at `now`: none when watching stops, else the pause before the next pass in seconds
    // (0.07 during the first 12 s after the request, 0.25 afterwards). `lastActivity` is when data
    // last came through the link.
    std::optional<double> pass(Date now, bool finished, Date lastActivity);

    // The first pass that saw the page finished; set once, never moved.
    const std::optional<Date>& settled() const { return settled_; }

private:
    Date start_;
    std::optional<Date> settled_;
};

} // namespace talvix
