/*
 * Converts between Date and the system clock by way of Unix seconds held as a double, leaving the
 * shift to the 2001 epoch to the Date class.
 */
#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {

Date Date::fromSystemClock(std::chrono::system_clock::time_point point)
{
    const auto sinceEpoch = std::chrono::duration<double>(point.time_since_epoch());
    return fromUnixSeconds(sinceEpoch.count());
}

Date Date::now()
{
    return fromSystemClock(std::chrono::system_clock::now());
}

std::chrono::system_clock::time_point Date::systemClock() const
{
    const auto sinceEpoch = std::chrono::duration<double>(unixSeconds());
    // The system clock counts whole ticks, so a finer fraction is cut off here.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

} // namespace talvix
