/*
 * Reads an HTTP date from left to right with one shared position that each helper moves forward on
 * success. The first piece that does not fit ends the reading with no date. Only after the whole
 * text is consumed are the ranges and the calendar day checked and the result turned into Unix
 * seconds.
 */
#include "TalvixCore/Analysis/Speed/HTTPDate.h"

#include <array>
#include <chrono>

namespace talvix::HTTPDate {

namespace {
constexpr std::array<std::string_view, 7> dayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly `count` digits at `position`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& position, std::size_t count)
{
    // Refuses a short text before any character is read; the position moves only once all digits
    // are valid.
    if (position + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const char c = text[position + index];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    position += count;
    return value;
}

bool literal(std::string_view text, std::size_t& position, std::string_view expected)
{
    // A mismatch leaves the position alone, so the caller can try another word at the same place,
    // as name() does with its list and parse() with "GMT" and "UTC". The comparison respects case.
    if (text.substr(position, expected.size()) != expected) return false;
    position += expected.size();
    return true;
}

template <std::size_t N> std::optional<int> name(std::string_view text, std::size_t& position,
                                                 const std::array<std::string_view, N>& names)
{
    // The result is the zero-based index in the list: "Nov" gives 10.
    for (std::size_t index = 0; index < N; ++index) {
        if (literal(text, position, names[index])) return static_cast<int>(index);
    }
    return std::nullopt;
}
} // namespace

std::optional<Date> parse(std::string_view text)
{
    std::size_t at = 0;
    if (!name(text, at, dayNames) || !literal(text, at, ", ")) return std::nullopt;
    const auto day = digits(text, at, 2);
    if (!day || !literal(text, at, " ")) return std::nullopt;
    const auto month = name(text, at, monthNames);
    if (!month || !literal(text, at, " ")) return std::nullopt;
    const auto year = digits(text, at, 4);
    if (!year || !literal(text, at, " ")) return std::nullopt;
    const auto hour = digits(text, at, 2);
    if (!hour || !literal(text, at, ":")) return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || !literal(text, at, ":")) return std::nullopt;
    const auto second = digits(text, at, 2);
    if (!second || !literal(text, at, " ")) return std::nullopt;
    if (!literal(text, at, "GMT") && !literal(text, at, "UTC")) return std::nullopt;
    // Text after the zone is refused, and so is a leap second written as 60.
    if (at != text.size() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    using namespace std::chrono;
    // The month index is zero-based, so 10 for "Nov" becomes month 11. The chrono types are
    // qualified because the local variables of the same names hide them.
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month + 1)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses days the month does not have, such as 31 Feb, or 29 Feb outside a leap year.
    if (!date.ok()) return std::nullopt;
    const auto point = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second);
    // "Sun, 06 Nov 1994 08:49:37 GMT" gives 784111777.
    return Date::fromUnixSeconds(static_cast<double>(duration_cast<seconds>(point.time_since_epoch()).count()));
}

} // namespace talvix::HTTPDate
