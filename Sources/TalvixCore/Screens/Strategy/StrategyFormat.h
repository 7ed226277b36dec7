#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"
#include "TalvixCore/Screens/History/NumberStyle.h"

namespace talvix {

// The user's locale as the strategy screens write numbers and dates: the digit grouping and the
// locale and time zone of dates. Calendar dates of pages, topics, sections and months are UTC
// midnights and are written in UTC (`dates.inUTC()`); instants such as a crawl's start are
// written in the user's zone.
struct StrategyStyle {
    NumberStyle numbers = {};
    DateStyle dates = {};
};

// The short texts of the strategy screens' tables, cards and captions. Pure; any thread.
namespace strategyformat {

// Halves away from zero; 0 for a value that is not finite.
std::int64_t rounded(double value);

// Page and word counts: grouped below 10,000; whole thousands ("12k", never rounded up) up to
// 999,999; millions with one decimal ("2.3M") from 1,000,000.
std::string compact(std::int64_t count, const NumberStyle& numbers);
// The count (grouped) and the noun, with an "s" unless the count is exactly 1.
std::string counted(std::int64_t count, const std::string& noun, const NumberStyle& numbers);
// The noun alone, with an "s" unless the count is exactly 1.
std::string noun(std::int64_t count, const std::string& singular);

// The day of `date` in the style's locale and zone (ICU skeleton yMMMd: "Mar 5, 2025").
std::string day(Date date, const DateStyle& style);
// The month (ICU skeleton yMMM: "Mar 2025").
std::string month(Date date, const DateStyle& style);
// The calendar day in UTC as ISO 8601 ("2025-03-05").
std::string isoDay(Date date);

// A share of pages: "<1%" above 0 and under 0.01, else the whole percentage (halves away from
// zero) with no grouping; "—" for a value that is not finite.
std::string percent(double share);
// A monthly publishing rate: "0" for zero, one decimal below 10, else rounded and grouped; "—"
// when not finite.
std::string rate(double perMonth, const NumberStyle& numbers);
// Days between posts: "<1" below 1, else rounded and grouped; "—" when not finite.
std::string gap(double days, const NumberStyle& numbers);
// Seconds as whole milliseconds, grouped, with " ms"; "—" for 0, less or no number. No "<1 ms".
std::string ms(double seconds, const NumberStyle& numbers);

} // namespace strategyformat

} // namespace talvix
