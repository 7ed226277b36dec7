/*
 * Formats the figures of the crawl-details cards and picks their slice colours. Each function
 * depends only on its arguments, and a value that was not measured gives an empty text or a dash
 * instead of a zero.
 */
#include "TalvixCore/Screens/Overview/CrawlDetailsText.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

std::string CrawlDetailsText::responses(const std::vector<Distribution>& codes, const std::locale& locale)
{
    std::int64_t total = 0;
    for (const Distribution& code : codes)
        total += code.count;
    return grouped(total, locale) + " responses";
}

std::string CrawlDetailsText::sitemapFiles(std::optional<std::int64_t> sitemapCount, const std::locale& locale)
{
    // Only a missing count gives the empty text; a count of zero is still worded as a number of
    // files.
    if (!sitemapCount) return {};
    return counted(*sitemapCount, "sitemap file", locale);
}

std::string CrawlDetailsText::blocked(std::int64_t blocked, const std::locale& locale)
{
    return grouped(blocked, locale) + " · not fetched";
}

FigureTone CrawlDetailsText::contentTone(std::size_t position)
{
    static constexpr std::array<FigureTone, 7> palette{FigureTone::accent,   FigureTone::info,
                                                       FigureTone::ok,       FigureTone::warning,
                                                       FigureTone::critical, FigureTone::ink3,
                                                       FigureTone::serverError};
    // Position 0 is the first colour, and the clamp to 6, the palette's last index, keeps later
    // positions inside the array.
    return palette[std::min<std::size_t>(position, 6)];
}

std::array<std::string, 2> CrawlDetailsText::slowestValues(const CrawlReport::PageLine& line,
                                                           const std::locale& locale)
{
    // The time to first byte may be missing and then shows a dash; the duration is always
    // formatted.
    return {line.ttfb ? Studio::ms(*line.ttfb, locale) : "—", Studio::ms(line.duration, locale)};
}

std::array<std::string, 2> CrawlDetailsText::mostLinkedValues(const CrawlReport::PageLine& line,
                                                              const std::locale& locale)
{
    return {grouped(line.inbound, locale), grouped(line.depth, locale)};
}

} // namespace talvix
