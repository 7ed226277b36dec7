#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

CrawlReport CrawlReports::report(const std::string& session)
{
    return store_.serialized([&] {
        if (auto kept = keptreport::read(store_, session)) return std::move(*kept);
        auto fresh = CrawlScan(store_, session, {.figures = true}).figures();
        // A finished crawl whose report was kept by an earlier build (or not at all) works it out
        // once: the next opening reads it. A crawl whose figures are not stored keeps nothing, and
        // a write that fails costs only that.
        try {
            keptreport::write(store_, session, fresh);
        } catch (const TalvixError&) {
        }
        return fresh;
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
