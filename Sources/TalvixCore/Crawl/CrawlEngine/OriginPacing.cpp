/*
 * Stores one next free time per origin and works out the gap that separates two turns.
 */
#include "TalvixCore/Crawl/CrawlEngine/OriginPacing.h"

#include <algorithm>

namespace talvix {

OriginPacing::TimePoint OriginPacing::reserve(const std::string& origin, double intervalSeconds, TimePoint now)
{
    auto [entry, inserted] = next_.try_emplace(origin, now);
    // With a 2-second interval, three calls at second 10 get 10, 12 and 14; a call at second 30
    // gets 30, as unused time is not saved up.
    const TimePoint slot = inserted ? now : std::max(entry->second, now);
    entry->second = slot + seconds(intervalSeconds);
    return slot;
}

void OriginPacing::holdUntil(const std::string& origin, TimePoint until)
{
    auto [entry, inserted] = next_.try_emplace(origin, until);
    if (!inserted) entry->second = std::max(entry->second, until);
}

std::optional<OriginPacing::TimePoint> OriginPacing::next(const std::string& origin) const
{
    const auto found = next_.find(origin);
    if (found == next_.end()) return std::nullopt;
    return found->second;
}

double pacingInterval(std::optional<double> adaptiveRate, double extra, double delayMilliseconds,
                      std::optional<double> rateLimit)
{
    if (adaptiveRate && *adaptiveRate > 0) return std::max(extra, 1.0 / *adaptiveRate);
    // A delay of 250 ms with a limit of 2 per second gives 0.5 seconds: the longest gap wins.
    double interval = std::max(extra, delayMilliseconds / 1000.0);
    if (rateLimit && *rateLimit > 0) interval = std::max(interval, 1.0 / *rateLimit);
    return interval;
}

} // namespace talvix
