/*
 * Formats crawl dates by handing localdate a set of fields, adding the year or the time only where
 * the surrounding dates call for it. label and listed share the same year rule.
 */
#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix::ScanDate {

namespace {

// Whether the dates fall in more than one calendar year of the style's calendar and zone.
bool spansYears(const std::vector<Date>& among, const DateStyle& style)
{
    if (among.empty()) return false;
    const auto first = localdate::format(among.front(), style, "y");
    // Comparing formatted years respects the style's zone: 23:30 UTC on 31 December already counts
    // as the next year one hour further east.
    for (const Date other : among)
        if (localdate::format(other, style, "y") != first) return true;
    return false;
}

} // namespace

std::string label(Date date, const std::vector<Date>& among, const DateStyle& style)
{
    int sameDay = 0;
    for (const Date other : among)
        if (localdate::sameDay(other, date, style)) ++sameDay;
    const bool years = spansYears(among, style);
    // With date itself in the list, the first match is its own, so two mean another scan shares
    // its day.
    if (sameDay >= 2) return localdate::format(date, style, years ? "yMMMdjmm" : "dMMMjmm");
    return localdate::format(date, style, years ? "yMMMd" : "dMMM");
}

std::string listed(Date date, const std::vector<Date>& among, const DateStyle& style)
{
    return localdate::format(date, style, spansYears(among, style) ? "yMMMdjmm" : "dMMMjmm");
}

std::string full(Date date, const DateStyle& style)
{
    return localdate::format(date, style, "yMMMdjmm");
}

std::string dayAndTime(Date date, const DateStyle& style)
{
    return localdate::format(date, style, "MMMdjmm");
}

} // namespace talvix::ScanDate
