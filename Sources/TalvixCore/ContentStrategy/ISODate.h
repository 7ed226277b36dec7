#pragma once

#include <optional>
#include <string_view>

#include "TalvixCore/Support/Date.h"

namespace talvix {

// Strict readers of the ISO 8601 forms that pages write their dates in. Each reads the whole text
// or gives none: ASCII digits only, real calendar days, hours 0-23, minutes and seconds 0-59.
// Pure; any thread.
namespace isodate {

// 2024-05-01T10:20:30.123Z or with an offset (+02:00); one or more fraction digits.
std::optional<Date> internetDateTimeWithFraction(std::string_view text);
// 2024-05-01T10:20:30Z or 2024-05-01T10:20:30+02:00.
std::optional<Date> internetDateTime(std::string_view text);
// 2024-05-01, read as midnight UTC.
std::optional<Date> fullDate(std::string_view text);

} // namespace isodate

} // namespace talvix
