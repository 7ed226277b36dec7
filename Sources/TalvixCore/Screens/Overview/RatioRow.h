#pragma once

#include <locale>
#include <string>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// One row of the ratios card: how full its meter is, the percentage and the counts behind it.
struct RatioRow {
    std::string name;
    std::string meaning;
    // part ÷ whole held to 0…1; 0 when whole is below 1.
    double fraction = 0;
    std::string percent; // "67%", "—" when whole is below 1
    std::string counts;  // "2 / 3", grouped

    static RatioRow of(const CrawlReport::Ratio& ratio, const std::locale& locale);

    bool operator==(const RatioRow&) const = default;
};

} // namespace talvix
