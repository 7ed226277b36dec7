/*
 * Turns the rate into a gap and books slots under the mutex.
 */
#include "TalvixCore/Insights/SiteReports/Pacer.h"

#include <algorithm>

namespace talvix {

Pacer::Pacer(double perSecond, std::shared_ptr<Clock> clock)
    : gap_(perSecond > 0 ? 1.0 / perSecond : 0), clock_(std::move(clock))
{
}

void Pacer::wait(std::stop_token stop)
{
    Clock::TimePoint slot;
    Clock::TimePoint now;
    {
        const std::lock_guard lock(mutex_);
        now = clock_->now();
        // After an idle spell the slot is now, so unused slots never add up to a burst.
        slot = std::max(next_, now);
        next_ = slot + seconds(gap_);
    }
    if (slot > now) clock_->sleepUntil(slot, stop);
}

} // namespace talvix
