#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

CrawlReport CrawlReports::report(const std::string& session)
{
    return store_.serialized([&] {
        if (auto kept = keptreport::read(store_, session)) return std::move(*kept);
        return CrawlScan(store_, session, {.figures = true}).figures();
    });
}

void CrawlReports::keepReport(const std::string& session)
{
    store_.serializedCommitted([&] {
        keptreport::write(store_, session, CrawlScan(store_, session, {.figures = true}).figures());
    });
}

AIVisibility CrawlReports::aiVisibility(const std::string& session, const std::string& robots)
{
    return store_.serialized([&] { return CrawlScan(store_, session, {.visibility = true}).visibility(robots); });
}

OutboundReport CrawlReports::outbound(const std::string& session, std::int64_t /*linkLimit: every row counts*/)
{
    return store_.serialized([&] { return CrawlScan(store_, session, {.outbound = true}).outbound(); });
}

} // namespace talvix
