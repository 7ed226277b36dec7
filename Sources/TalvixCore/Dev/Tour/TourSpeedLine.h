#pragma once

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <optional>
#include <string>

namespace talvix {

// The page-speed tour's line for one check: the timings and advice of its result, or its
// problem ("none" without a text). Ends with a line feed only when it reports a result.
std::string tourSpeedLine(const std::string& device, const std::string& address,
                          const std::optional<SpeedResult>& result, const std::optional<std::string>& problem);

} // namespace talvix
