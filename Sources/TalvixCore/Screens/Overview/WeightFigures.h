#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The page-weight card's figures: the median page's weight and requests, how long it would take
// to download on each mobile network profile, and the compression and text-share rows.
struct WeightFigures {
    struct Estimate {
        std::string name;
        double seconds = 0;
        // seconds ÷ scale, for the meter.
        double fraction = 0;
        // Above five seconds (five exactly is not).
        bool slow = false;
        std::string text; // "9.6 s", or "520 ms" below a second
        bool operator==(const Estimate&) const = default;
    };

    // The crawl measured page weight; without it the card shows a note instead of the estimates.
    bool measured = false;
    std::string weight;   // "1.5 MB"
    std::string requests; // grouped
    std::vector<Estimate> estimates;
    // The largest estimate, at least 0.5 s (1 with no profiles).
    double scale = 1;
    std::string compressed; // "12 of 40 pages"
    std::string textRatio;  // "18%", "—" without a value

    static WeightFigures of(const CrawlReport& report, const std::locale& locale);

    static constexpr double slowSeconds = 5;
    static constexpr double minimumScale = 0.5;

    bool operator==(const WeightFigures&) const = default;
};

} // namespace talvix
