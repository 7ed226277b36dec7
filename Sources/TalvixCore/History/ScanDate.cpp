/*
 * Writes the dates of crawls through ICU in a given locale and time zone. The public functions
 * hand a skeleton to one shared helper, which takes a formatter cached for the calling thread,
 * building it on first use, and returns UTF-8 text, or an empty string when ICU can't build the
 * formatter. The short label does one step more: it first compares calendar days to decide whether
 * the time of day has to be shown.
 */
#include "TalvixCore/History/ScanDate.h"

#include <map>
#include <memory>
#include <tuple>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace talvix::ScanDate {

namespace {

icu::Locale localeOf(const DateStyle& style)
{
    return style.locale.empty() ? icu::Locale::getDefault() : icu::Locale::createCanonical(style.locale.c_str());
}

std::unique_ptr<icu::TimeZone> zoneOf(const DateStyle& style)
{
    if (style.timeZone.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(style.timeZone)));
}

UDate icuDate(Date date)
{
    // ICU's UDate counts milliseconds since the Unix epoch as a double: 90 seconds become 90000.0.
    return date.unixSeconds() * 1000.0;
}

// Formatters are costly to make and not safe to share between threads: one per thread, style
// and skeleton.
icu::SimpleDateFormat* formatter(const DateStyle& style, const char* skeleton)
{
    using Key = std::tuple<std::string, std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> made;
    // A new key starts with an empty pointer. The failure returns below leave it empty, so a later
    // call with the same key tries again.
    auto& slot = made[Key{style.locale, style.timeZone, skeleton}];
    if (slot) return slot.get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = localeOf(style);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    // The generator replaces "j" with the hour field the locale prefers, so a skeleton has to pass
    // through here before it can serve as a pattern.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The formatter takes ownership of the zone, hence the release.
    format->adoptTimeZone(zoneOf(style).release());
    slot = std::move(format);
    return slot.get();
}

std::string formatted(Date date, const DateStyle& style, const char* skeleton)
{
    icu::SimpleDateFormat* format = formatter(style, skeleton);
    if (!format) return {};
    icu::UnicodeString text;
    format->format(icuDate(date), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Era, year and day of the year of `date` in the locale's calendar and the style's zone.
std::tuple<int, int, int> calendarDay(icu::Calendar& calendar, Date date)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(icuDate(date), status);
    return {calendar.get(UCAL_ERA, status), calendar.get(UCAL_EXTENDED_YEAR, status),
            calendar.get(UCAL_DAY_OF_YEAR, status)};
}

} // namespace

std::string label(Date date, const std::vector<Date>& among, const DateStyle& style)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(zoneOf(style).release(), localeOf(style), status));
    // Stays 0 when the calendar can't be made, which leads to the form without a time.
    int sameDay = 0;
    if (U_SUCCESS(status)) {
        const auto day = calendarDay(*calendar, date);
        for (const Date other : among)
            if (calendarDay(*calendar, other) == day) ++sameDay;
    }
    // `date` is counted through its own entry in `among`, so 2 means that another scan shares its
    // day: entries at 09:00 and 17:00 of one day give 2 and both get the time.
    return formatted(date, style, sameDay >= 2 ? "dMMMjmm" : "dMMM");
}

std::string full(Date date, const DateStyle& style)
{
    return formatted(date, style, "yMMMdjmm");
}

std::string withSkeleton(Date date, const char* skeleton, const DateStyle& style)
{
    return formatted(date, style, skeleton);
}

} // namespace talvix::ScanDate
