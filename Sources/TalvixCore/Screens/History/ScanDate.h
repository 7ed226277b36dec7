#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"

namespace talvix {

// The dates of saved crawls, as short as they can be while telling scans apart. Patterns come
// from the locale's own choice for a set of fields (ICU skeletons), so the order, the month names
// and the 12- or 24-hour clock are the locale's.
namespace ScanDate {

// Day and abbreviated month; with the hour and minute as well when another of `among` falls on
// the same calendar day in the style's zone (`date` itself counts once when it is in the list).
// The year only when `among` spans more than one, as `listed` gives it: the dates of one screen
// read one way.
std::string label(Date date, const std::vector<Date>& among, const DateStyle& style);

// A scan of a list of `among`: day, abbreviated month, hour and minute, and the year on the same
// rule as `label`.
std::string listed(Date date, const std::vector<Date>& among, const DateStyle& style);

// Day, abbreviated month, year, hour and minute.
std::string full(Date date, const DateStyle& style);

// Day, abbreviated month, hour and minute, without the year: a crawl's start where it stands
// alone (a recent crawl, a saved crawl's row, an export's subtitle).
std::string dayAndTime(Date date, const DateStyle& style);

} // namespace ScanDate

} // namespace talvix
