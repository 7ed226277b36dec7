/*
 * Parses ISO 8601 dates and times by moving one cursor through the text from left to right. Each
 * step checks its piece and moves the cursor past it, so the steps must run in the order of the
 * format, and a failed step ends the parse with no date. The time is gathered as Unix seconds in a
 * double, shifted to UTC by the written offset, and turned into a Date last.
 */
#include "TalvixCore/ContentStrategy/ISODate.h"

#include <chrono>

namespace talvix::isodate {

namespace {

// The next `count` ASCII digits of `text` from `at` as a number, advancing `at`; none otherwise.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count)
{
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const char character = text[at + index];
        if (character < '0' || character > '9') return std::nullopt;
        value = value * 10 + (character - '0');
    }
    // Moves only after all digits have passed, so a failed read leaves the cursor where it was.
    at += count;
    return value;
}

bool literal(std::string_view text, std::size_t& at, char expected)
{
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// Unix seconds of midnight UTC of the day, when it is a day of the Gregorian calendar.
std::optional<double> day(std::string_view text, std::size_t& at)
{
    const auto year = digits(text, at, 4);
    if (!year || !literal(text, at, '-')) return std::nullopt;
    const auto month = digits(text, at, 2);
    if (!month || !literal(text, at, '-')) return std::nullopt;
    const auto dayOfMonth = digits(text, at, 2);
    if (!dayOfMonth) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*dayOfMonth))};
    // Checks the length of the month and leap years: 2024-02-29 passes, 2023-02-29 and month 13 do
    // not.
    if (!date.ok()) return std::nullopt;
    return static_cast<double>(std::chrono::sys_seconds(std::chrono::sys_days(date)).time_since_epoch().count());
}

std::optional<double> dateTime(std::string_view text, bool fraction)
{
    std::size_t at = 0;
    auto seconds = day(text, at);
    if (!seconds || !literal(text, at, 'T')) return std::nullopt;
    const auto hour = digits(text, at, 2);
    if (!hour || *hour > 23 || !literal(text, at, ':')) return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || *minute > 59 || !literal(text, at, ':')) return std::nullopt;
    const auto second = digits(text, at, 2);
    if (!second || *second > 59) return std::nullopt;
    *seconds += *hour * 3600.0 + *minute * 60.0 + *second;
    // A fraction is either required or refused: without the flag, the dot in 10:20:30.5Z fails
    // below as no valid zone.
    if (fraction) {
        if (!literal(text, at, '.')) return std::nullopt;
        const auto first = at;
        double scale = 0.1;
        double part = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Each digit weighs a tenth of the one before it: .123 adds 0.1, 0.02 and 0.003.
            part += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A dot with no digit after it is refused.
        if (at == first) return std::nullopt;
        *seconds += part;
    }
    if (literal(text, at, 'Z')) return at == text.size() ? seconds : std::nullopt;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    // Steps past the sign as it is read, so the offset's hours start at the cursor.
    const int sign = text[at++] == '+' ? 1 : -1;
    const auto offsetHours = digits(text, at, 2);
    if (!offsetHours || *offsetHours > 23 || !literal(text, at, ':')) return std::nullopt;
    const auto offsetMinutes = digits(text, at, 2);
    if (!offsetMinutes || *offsetMinutes > 59 || at != text.size()) return std::nullopt;
    // 10:20+02:00 is 08:20 UTC.
    return *seconds - sign * (*offsetHours * 3600.0 + *offsetMinutes * 60.0);
}

std::optional<Date> fromUnix(std::optional<double> seconds)
{
    if (!seconds) return std::nullopt;
    return Date::fromUnixSeconds(*seconds);
}

} // namespace

std::optional<Date> internetDateTimeWithFraction(std::string_view text)
{
    return fromUnix(dateTime(text, true));
}

std::optional<Date> internetDateTime(std::string_view text)
{
    return fromUnix(dateTime(text, false));
}

std::optional<Date> fullDate(std::string_view text)
{
    std::size_t at = 0;
    const auto seconds = day(text, at);
    // Text after the day is refused, not skipped: 2024-05-01T10:20 gives none.
    if (!seconds || at != text.size()) return std::nullopt;
    return Date::fromUnixSeconds(*seconds);
}

} // namespace talvix::isodate
