#pragma once

#include <cstddef>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The texts of the dashboard's summary card: the headline sentence and the headline numbers of
// a finished crawl, at either level of detail. Counts take the digit grouping of the locale given.
struct SummaryFigures {
    // Which per-second measurement of the crawl a number draws as its trend line.
    enum class Series { crawled, issues, p50, bytesPerSecond };

    // "Crawled 1,204 pages in 3:07. " and "356 issues on 212 pages, 14 of them critical."
    struct Sentence {
        std::string lead;
        std::string rest;
        bool operator==(const Sentence&) const = default;
    };

    // One headline number; its label also names its drill-down.
    struct Number {
        std::string label;
        std::string value;
        std::optional<std::string> unit;
        std::string note;
        std::optional<Series> series;
        bool operator==(const Number&) const = default;
    };

    static Sentence headline(const CrawlReport& report, double elapsed, const std::locale& locale);
    // The six numbers of the basic level and the eight of the advanced level, in reading order.
    static std::vector<Number> basic(const CrawlReport& report, const std::locale& locale);
    static std::vector<Number> advanced(const CrawlReport& report, const std::locale& locale);
    // One point per sample, in sample order.
    static std::vector<double> points(Series series, const std::vector<MetricSample>& samples);

    // The numbers stand in one row when the width gives each this much room, else in two rows
    // with the first half (rounded up) in the first.
    static constexpr double idealWidth = 120;
    static bool fitsOneRow(double width, std::size_t count) { return width >= idealWidth * static_cast<double>(count); }
    static std::size_t firstRowCount(std::size_t count) { return (count + 1) / 2; }
};

} // namespace talvix
