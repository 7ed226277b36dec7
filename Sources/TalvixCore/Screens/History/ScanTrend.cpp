/*
 * Derives a crawl's health from its page counts and looks up issue counts, reading a missing entry
 * as zero.
 */
#include "TalvixCore/Screens/History/ScanTrend.h"

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

std::optional<std::int64_t> ScanTrend::health() const
{
    return CrawlReport::health(cleanPages, warningPages, criticalPages);
}

std::int64_t IssueTrend::count(const std::string& session) const
{
    const auto found = counts.find(session);
    return found == counts.end() ? 0 : found->second;
}

} // namespace talvix
