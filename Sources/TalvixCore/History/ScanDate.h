#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Support/Date.h"

namespace talvix {

// The user's locale and time zone for writing dates: an ICU locale id ("en_US", "de_DE") and an
// IANA zone id ("Europe/Berlin"). Empty texts stand for ICU's defaults (the process's locale
// and the system's zone).
struct DateStyle {
    std::string locale;
    std::string timeZone;
};

// The dates of saved crawls, as short as they can be while telling scans apart. Patterns come
// from the locale's own choice for a set of fields (ICU skeletons), so the order, the month names
// and the 12- or 24-hour clock are the locale's.
namespace ScanDate {

// Day and abbreviated month; with the hour and minute as well when another of `among` falls on
// the same calendar day in the style's zone (`date` itself counts once when it is in the list).
// Never the year.
std::string label(Date date, const std::vector<Date>& among, const DateStyle& style);

// Day, abbreviated month, year, hour and minute.
std::string full(Date date, const DateStyle& style);

// The fields of an ICU skeleton ("MMMdjmm": abbreviated month, day, the locale's hour and
// minute) in the locale's own pattern for them.
std::string withSkeleton(Date date, const char* skeleton, const DateStyle& style);

} // namespace ScanDate

} // namespace talvix
