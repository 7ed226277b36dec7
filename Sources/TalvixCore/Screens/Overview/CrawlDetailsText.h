#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/Distribution.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The small texts and colours of the advanced dashboard's crawl-details cards.
struct CrawlDetailsText {
    // "1,204 responses": the codes' counts added up.
    static std::string responses(const std::vector<Distribution>& codes, const std::locale& locale);
    // "3 sitemap files", "1 sitemap file"; empty without a session.
    static std::string sitemapFiles(std::optional<std::int64_t> sitemapCount, const std::locale& locale);
    // "12 · not fetched"
    static std::string blocked(std::int64_t blocked, const std::locale& locale);

    // The colour of the content-type slice at `position`: "HTML" first, then the file kinds; the
    // sixth kind and every later one share the last colour.
    static FigureTone contentTone(std::size_t position);

    // The two figure columns of the page tables.
    static std::array<std::string, 2> slowestValues(const CrawlReport::PageLine& line, const std::locale& locale);
    static std::array<std::string, 2> mostLinkedValues(const CrawlReport::PageLine& line, const std::locale& locale);

    // "chartStyle": rings for "donut" or no value, bars for anything else.
    static bool drawsRings(const std::optional<std::string>& chartStyle)
    {
        return !chartStyle || *chartStyle == "donut";
    }
};

} // namespace talvix
