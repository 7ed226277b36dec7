#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Screens/Inspector/FactRow.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// The inspector's technical sections: performance with its download estimate and request
// timing, structured data, security headers, custom rule results and the rendering comparison.
namespace InspectorTechnical {

// Rows 2 to 9 of the performance section (server response to page build).
std::vector<FactRow> performance(const PageRecord& page, const std::locale& locale);
// The "Page weight" row; none without a metric weight above 0.
std::optional<FactRow> pageWeight(const std::optional<CrawlStore::PageMetric>& metric, const std::locale& locale);

struct Estimate {
    std::string name;
    double seconds = 0;
    double fraction = 0; // of the largest estimate (at least 0.5 s)
    bool slow = false;   // above 5 s: the warning colour
    std::string time;    // "520 ms", "9.6 s"
    bool operator==(const Estimate&) const = default;
};
std::vector<Estimate> estimates(const CrawlStore::PageMetric& metric,
                                const std::vector<CrawlReport::NetworkProfile>& profiles, const std::locale& locale);

struct Timing {
    double waiting = 0; // share of the bar, 0…1
    std::string waitingText;
    std::string downloadText;
    bool operator==(const Timing&) const = default;
};
// Only with a first-byte time and a response time above 0.
std::optional<Timing> timing(const PageRecord& page, const std::locale& locale);

struct Structured {
    std::vector<FactRow> rows;
    std::vector<std::string> blockTitles; // one per JSON-LD block
    bool microdataNote = false;
    bool operator==(const Structured&) const = default;
};
Structured structured(const PageRecord& page, const std::locale& locale);

// The six security headers in their order.
const std::vector<std::string>& securityHeaders();
std::vector<FactRow> security(const PageRecord& page);

// Empty: the "No custom rules ran" note.
std::vector<FactRow> customResults(const PageRecord& page);
std::vector<FactRow> rendering(const PageRecord& page, const std::locale& locale);

} // namespace InspectorTechnical

} // namespace talvix
