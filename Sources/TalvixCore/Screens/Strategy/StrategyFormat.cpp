/*
 * Writes counts, dates, shares, rates and durations as the short texts of the strategy screens.
 * Most functions first settle the values that have no sensible number, then pass the rest to the
 * shared number or date formatter, with rounded() as the common step from a fraction to a whole
 * count.
 */
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace talvix::strategyformat {

namespace {

} // namespace

std::int64_t rounded(double value)
{
    // Converting NaN or an infinity to an integer is undefined behaviour, so both stop here.
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int64_t>(std::round(value));
}

std::string compact(std::int64_t count, const NumberStyle& numbers)
{
    if (count >= 1'000'000) return decimalNumber(static_cast<double>(count) / 1'000'000.0, 1, numbers.grouping) + "M";
    if (count < 10'000) return numbers.count(count);
    // Integer division drops the remainder: 12,999 gives "12k" and 999,999 gives "999k".
    return std::to_string(count / 1000) + "k";
}

std::string noun(std::int64_t count, const std::string& singular)
{
    return count == 1 ? singular : singular + "s";
}

std::string counted(std::int64_t count, const std::string& singular, const NumberStyle& numbers)
{
    return numbers.count(count) + " " + noun(count, singular);
}

std::string day(Date date, const DateStyle& style)
{
    return localdate::format(date, style, "yMMMd");
}

std::string month(Date date, const DateStyle& style)
{
    return localdate::format(date, style, "yMMM");
}

std::string isoDay(Date date)
{
    // Floor, not a plain cast, keeps fractional times before 1970 on their own day: -0.5 becomes
    // -1 and so 1969-12-31, where truncation to 0 would give 1970-01-01.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

std::string percent(double share)
{
    if (!std::isfinite(share)) return "\u2014";
    // Without this case a small share that is not zero, such as 0.004, would read "0%". An exact 0
    // still does.
    if (share > 0 && share < 0.01) return "<1%";
    return std::to_string(rounded(share * 100)) + "%";
}

std::string rate(double perMonth, const NumberStyle& numbers)
{
    if (!std::isfinite(perMonth)) return "\u2014";
    if (perMonth == 0) return "0";
    if (perMonth < 10) return decimalNumber(perMonth, 1, numbers.grouping);
    return numbers.count(rounded(perMonth));
}

std::string gap(double days, const NumberStyle& numbers)
{
    if (!std::isfinite(days)) return "\u2014";
    if (days < 1) return "<1";
    return numbers.count(rounded(days));
}

std::string ms(double seconds, const NumberStyle& numbers)
{
    // Zero counts as no measurement here, so it gets the dash and not "0 ms".
    if (!std::isfinite(seconds) || seconds <= 0) return "\u2014";
    return numbers.count(Studio::milliseconds(seconds)) + " ms";
}

} // namespace talvix::strategyformat
