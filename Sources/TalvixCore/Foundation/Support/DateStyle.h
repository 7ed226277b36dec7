#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {

// The user's locale and time zone for writing dates: an ICU locale id ("en_US", "de_DE") and an
// IANA zone id ("Europe/Berlin"). Empty texts stand for ICU's defaults (the process's locale
// and the system's zone).
struct DateStyle {
    std::string locale;
    std::string timeZone;

    // The same locale in UTC: for calendar dates that are stored as UTC midnights.
    DateStyle inUTC() const { return DateStyle{locale, "UTC"}; }
};

namespace localdate {

// `date` in the pattern the style's locale chooses for the fields of an ICU skeleton ("yMMMd",
// "yMMM"), in the style's zone. Empty when ICU cannot make the pattern. Any thread.
std::string format(Date date, const DateStyle& style, const char* skeleton);

// Whether two instants fall on the same calendar day in the style's calendar and zone.
bool sameDay(Date a, Date b, const DateStyle& style);

} // namespace localdate

} // namespace talvix
