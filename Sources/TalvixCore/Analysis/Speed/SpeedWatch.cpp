/*
 * Decides on each pass whether to go on watching a page load, remembering only when the page was
 * first seen finished.
 */
#include "TalvixCore/Analysis/Speed/SpeedWatch.h"

#include <algorithm>

namespace talvix {

std::optional<double> SpeedWatch::pass(Date now, bool finished, Date lastActivity)
{
    if (finished) {
        if (!settled_) settled_ = now;
        // Quiet never counts from before settling. Data arriving 1 s after settling delays the
        // stop until more than 2.5 s after it.
        const Date quietFrom = std::max(*settled_, lastActivity);
        const double sinceSettled = now.secondsSince(*settled_);
        if (now.secondsSince(quietFrom) > 1.5 && sinceSettled > 2) return std::nullopt;
        if (sinceSettled > 10) return std::nullopt;
    }
    const double sinceStart = now.secondsSince(start_);
    if (sinceStart > 60) return std::nullopt;
    return sinceStart > 12 ? 0.25 : 0.07;
}

} // namespace talvix
