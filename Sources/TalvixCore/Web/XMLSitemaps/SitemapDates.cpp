/*
 * Judges and reads the date texts of sitemap entries in two independent ways. `validLastmod`
 * matches a regular expression and looks at shape only, while `date` walks the text with small
 * readers that share a position, checks ranges and computes an instant. The two differ on
 * purpose-relevant details: the pattern allows a time without seconds, which `date` does not read.
 */
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

#include <unicode/regex.h>

#include <chrono>
#include <memory>

namespace talvix {

namespace {

// Compiled once, on the first call, and shared from then on; a failed compilation is remembered as
// null. Each caller makes its own matcher.
const icu::RegexPattern* lastmodPattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError error;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(R"(^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2}))?$)"),
            0, error, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// Reads exactly `count` ASCII digits at `position`.
bool digits(std::string_view text, std::size_t& position, std::size_t count, int& value)
{
    // On failure `position` stays where it was, but `value` may hold a partial number.
    if (position + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[position + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    position += count;
    return true;
}

// Consumes `c` only when it is next. A mismatch moves nothing, so it also serves to probe for
// optional parts such as the fraction.
bool literal(std::string_view text, std::size_t& position, char c)
{
    if (position >= text.size() || text[position] != c) return false;
    ++position;
    return true;
}

// `month` must be 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// Leaves `position` just after the day, so that the caller decides what may follow: a "T" or the
// end of the text.
std::optional<CalendarDate> fullDate(std::string_view text, std::size_t& position)
{
    CalendarDate date;
    if (!digits(text, position, 4, date.year) || !literal(text, position, '-') ||
        !digits(text, position, 2, date.month) || !literal(text, position, '-') ||
        !digits(text, position, 2, date.day)) {
        return std::nullopt;
    }
    // The month is tested before `daysInMonth` uses it as an index. 2024-02-29 passes, 2023-02-29
    // does not.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > daysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

// Midnight UTC of a date already checked by `fullDate`: 1970-01-02 is day 1 and gives 86400;
// earlier than 1970 is negative.
double unixSecondsOf(const CalendarDate& date)
{
    using namespace std::chrono;
    const sys_days day = year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                        std::chrono::day(static_cast<unsigned>(date.day)));
    return static_cast<double>(day.time_since_epoch().count()) * 86400.0;
}

// An internet date-time: date "T" hh:mm:ss, an optional fraction, then "Z" or a sign with hh:mm.
std::optional<Date> internetDateTime(std::string_view text)
{
    std::size_t position = 0;
    const auto date = fullDate(text, position);
    if (!date) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!literal(text, position, 'T') || !digits(text, position, 2, hour) || !literal(text, position, ':') ||
        !digits(text, position, 2, minute) || !literal(text, position, ':') || !digits(text, position, 2, second)) {
        return std::nullopt;
    }
    // Hour 24 and a leap second written as 60 are refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    double fraction = 0;
    if (literal(text, position, '.')) {
        // Each digit weighs a tenth of the one before: ".25" adds 0.2 and 0.05. A point with no
        // digit after it is refused below.
        double scale = 0.1;
        const std::size_t start = position;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
            fraction += (text[position] - '0') * scale;
            scale /= 10;
            ++position;
        }
        if (position == start) return std::nullopt;
    }
    // Stays 0 for "Z"; otherwise seconds east of UTC, so "+02:00" gives 7200 and "-01:30" gives
    // -5400.
    int offset = 0;
    if (!literal(text, position, 'Z')) {
        if (position >= text.size() || (text[position] != '+' && text[position] != '-')) return std::nullopt;
        const int sign = text[position] == '-' ? -1 : 1;
        ++position;
        int offsetHours = 0, offsetMinutes = 0;
        if (!digits(text, position, 2, offsetHours) || !literal(text, position, ':') ||
            !digits(text, position, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = sign * (offsetHours * 3600 + offsetMinutes * 60);
    }
    if (position != text.size()) return std::nullopt;
    // Local time is ahead of UTC by the offset, hence the subtraction: 1970-01-01T02:00:00+02:00
    // is 7200 - 7200 = 0.
    return Date::fromUnixSeconds(unixSecondsOf(*date) + hour * 3600 + minute * 60 + second + fraction - offset);
}

} // namespace

bool SitemapDocument::validLastmod(std::string_view text)
{
    const icu::RegexPattern* pattern = lastmodPattern();
    if (!pattern) return false;
    // The matcher refers to this string instead of copying it, so it must be a named variable that
    // outlives the matcher.
    const icu::UnicodeString subject =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
    if (U_FAILURE(status)) return false;
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

std::optional<Date> SitemapDocument::date(std::string_view text)
{
    if (const auto instant = internetDateTime(text)) return instant;
    // The bare date is read again from the start, and must fill the whole text:
    // "2024-01-01T10:00Z" fails above for want of seconds and here for what follows the day.
    std::size_t position = 0;
    const auto day = fullDate(text, position);
    if (!day || position != text.size()) return std::nullopt;
    return Date::fromUnixSeconds(unixSecondsOf(*day));
}

} // namespace talvix
