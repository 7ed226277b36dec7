/*
 * Puts the distance between two times into words and works out how long a text in whole minutes
 * stays current. Both functions depend only on their arguments, so a caller must pass a fresh
 * `now` each time.
 */
#include "TalvixApp/Model/RelativeTime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace talvix {

namespace {

struct Unit {
    double seconds;
    const char* singular;
    const char* plural;
    const char* lastOne; // the named past form of exactly one unit, or none
    const char* nextOne;
};

// Largest first. Months and years are counted in fixed lengths: the text is a hint of age.
constexpr std::array<Unit, 7> units{{
    {365 * 86400.0, "year", "years", "last year", "next year"},
    {30 * 86400.0, "month", "months", "last month", "next month"},
    {7 * 86400.0, "week", "weeks", "last week", "next week"},
    {86400.0, "day", "days", "yesterday", "tomorrow"},
    {3600.0, "hour", "hours", nullptr, nullptr},
    {60.0, "minute", "minutes", nullptr, nullptr},
    {1.0, "second", "seconds", nullptr, nullptr},
}};

} // namespace

// Takes the first unit that fits and rounds down: 90 seconds gives "1 minute ago", 10 days "last
// week", 364 days "12 months ago". Days are spans of 24 hours, not calendar days, so "yesterday"
// covers 24 up to 48 hours.
QString relativeTimeText(Date then, Date now, bool inMinutes)
{
    const double elapsed = now.secondsSince(then);
    const bool past = elapsed >= 0;
    const double span = std::fabs(elapsed);
    for (const auto& unit : units) {
        if (span < unit.seconds || (inMinutes && unit.seconds < 60)) continue;
        const auto count = static_cast<long long>(std::floor(span / unit.seconds));
        if (count == 1 && unit.lastOne) return QString::fromLatin1(past ? unit.lastOne : unit.nextOne);
        const QString amount =
            QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? unit.singular : unit.plural));
        return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
    }
    // Reached when no unit fits: under a second, or under a minute with `inMinutes`.
    return QStringLiteral("now");
}

int millisecondsToNextMinute(Date then, Date now)
{
    const double age = std::max(0.0, now.secondsSince(then));
    const double intoMinute = std::fmod(age, 60.0);
    // At an age of 125.5 seconds, 5.5 are into the minute and 54,500 ms remain. Rounding up keeps
    // a timer from firing just before the minute is full.
    return std::max(1, static_cast<int>(std::ceil((60.0 - intoMinute) * 1000)));
}

} // namespace talvix
