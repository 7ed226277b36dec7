#pragma once

#include <optional>
#include <string_view>

#include "TalvixCore/Foundation/Support/Date.h"

// HTTP dates in the fixed form of RFC 1123 ("Sun, 06 Nov 1994 08:49:37 GMT"), read strictly:
// English day and month names as written there, a real calendar day, 24-hour time and the GMT
// (or UTC) zone. Nothing else is a date.
namespace talvix::HTTPDate {

std::optional<Date> parse(std::string_view text);

} // namespace talvix::HTTPDate
