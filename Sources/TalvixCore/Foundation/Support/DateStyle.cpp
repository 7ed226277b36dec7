/*
 * Writes dates and compares calendar days through ICU in the user's locale and zone. Both public
 * functions keep their ICU objects in thread-local maps keyed by the style's texts, so no lock is
 * needed and each thread pays for its own first use. An ICU failure ends in an empty text or
 * false, not in an exception.
 */
#include "TalvixCore/Foundation/Support/DateStyle.h"

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace talvix::localdate {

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
    // ICU counts milliseconds from the Unix epoch: the reference date, 0 in Date, becomes
    // 978307200000.
    return date.unixSeconds() * 1000.0;
}

// Formatters are costly to make and not safe to share between threads: one per thread, style
// and skeleton.
icu::SimpleDateFormat* formatter(const DateStyle& style, const char* skeleton)
{
    using Key = std::tuple<std::string, std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> made;
    // A reference into the map: a new key starts as null and is filled only at the end, so after a
    // failure the next call tries again.
    auto& slot = made[Key{style.locale, style.timeZone, skeleton}];
    if (slot) return slot.get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = localeOf(style);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    // The skeleton names only the wanted fields; the generator picks their order and punctuation
    // for the locale.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The format takes ownership of the zone, hence the release.
    format->adoptTimeZone(zoneOf(style).release());
    slot = std::move(format);
    // The map keeps ownership, so callers must not delete the pointer or hand it to another
    // thread.
    return slot.get();
}

} // namespace

std::string format(Date date, const DateStyle& style, const char* skeleton)
{
    icu::SimpleDateFormat* format = formatter(style, skeleton);
    if (!format) return {};
    icu::UnicodeString text;
    format->format(icuDate(date), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool sameDay(Date a, Date b, const DateStyle& style)
{
    using Key = std::pair<std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::Calendar>> made;
    auto& calendar = made[Key{style.locale, style.timeZone}];
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes over the zone as well, so it is released and not freed here.
    if (!calendar) calendar.reset(icu::Calendar::createInstance(zoneOf(style).release(), localeOf(style), status));
    if (U_FAILURE(status) || !calendar) {
        // Drops a calendar that could not be made properly, so that a later call starts afresh.
        calendar.reset();
        return false;
    }
    const auto day = [&](Date date) {
        calendar->setTime(icuDate(date), status);
        // The day of the year needs the year and era beside it, or 1 January 2024 and 1 January
        // 2025 would count as the same day.
        return std::tuple{calendar->get(UCAL_ERA, status), calendar->get(UCAL_EXTENDED_YEAR, status),
                          calendar->get(UCAL_DAY_OF_YEAR, status)};
    };
    // Both instants go through the one cached calendar, so the fields of the first are copied out
    // before the second replaces them.
    const auto first = day(a);
    const auto second = day(b);
    // ICU calls leave an earlier failure in the status, so this single check covers both days.
    return U_SUCCESS(status) && first == second;
}

} // namespace talvix::localdate
