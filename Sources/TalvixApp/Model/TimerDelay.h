#pragma once

#include <algorithm>
#include <cmath>

namespace talvix {

// Seconds as the whole milliseconds a Qt timer takes; a negative span fires at once.
inline int timerMilliseconds(double seconds)
{
    return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000));
}

} // namespace talvix
