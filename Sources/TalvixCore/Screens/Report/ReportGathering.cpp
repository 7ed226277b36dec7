#include "TalvixCore/Screens/Report/ReportGathering.h"

#include <algorithm>
#include <limits>

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/ParallelReads.h"
#include "TalvixCore/Screens/Report/ReportDates.h"

namespace talvix {

std::optional<std::string> screenshotAddress(const ReportContent& content)
{
    std::string address = content.seed;
    if (content.home) address = content.home->finalURL.empty() ? content.home->url : content.home->finalURL;
    if (!URL::parse(address)) return std::nullopt;
    return address;
}

namespace {

// One list per problem type, in the order of the problems.
void gatherLists(CrawlStore& store, const ReportRequest& request, const std::stop_token& stop, ReportContent& c)
{
    const auto& id = request.session.id;
    const auto& linkTypes = CrawlStore::linkFindings();
    const std::optional<std::int64_t> cap = request.everyPage ? std::nullopt : std::optional<std::int64_t>(25);
    for (const auto& group : c.problems()) {
        throwIfStopped(stop);
        ReportList list;
        if (std::find(linkTypes.begin(), linkTypes.end(), group.type) != linkTypes.end()) {
            const auto links = store.linkInstancesByTarget(id, group.type, cap);
            list = ReportList::links(links.rows, links.total, links.targets, group.type, c, links.linkingPages);
        } else if (group.type == "Duplicate title" || group.type == "Duplicate description" ||
                   group.type == "Exact duplicate content") {
            const auto most = request.everyPage ? std::numeric_limits<std::int64_t>::max() : 25;
            const auto duplicates = store.duplicateGroups(id, group.type, most, most);
            list = ReportList::duplicates(duplicates.groups, duplicates.total, group.count, cap, c);
        } else {
            const auto rows = store.findings(id, group.type, cap);
            // An address that fails is a problem of the pages that ask for it: say which do, the
            // pages that load it as a script, stylesheet or image among them.
            std::map<std::string, AddressUses> uses;
            if (group.type == "Client error" || group.type == "Server error" || group.type == "Response error") {
                for (const auto& row : rows)
                    uses.emplace(row.url, AddressUses::of(store, id, row.url));
            }
            list = ReportList::findings(group.type, rows, group.count, c, uses);
        }
        c.lists.emplace(group.type, std::move(list));
    }
}

} // namespace

ReportContent gatherReportContent(CrawlStore& store, ReportRequest request, std::stop_token stop,
                                  const std::function<void(const ReportContent&)>& afterStartPage)
{
    const auto& id = request.session.id;
    ReportContent c;
    c.report = request.report;
    c.host = request.host;
    c.seed = request.session.seed;
    c.started = request.session.started;
    c.elapsed = request.elapsed;
    c.partial = request.session.state == CrawlState::stopped;
    c.pageLimit = request.session.pageLimitReached;
    c.settings = request.session.settings;
    c.sitemaps = request.session.sitemapCount;
    c.graph = std::move(request.graph);
    c.project = request.project;
    c.whiteLabel = request.whiteLabel;
    c.branding = request.branding;
    c.everyPage = request.everyPage;
    c.numbers = request.numbers;
    c.dates = reportDates(request.dates);
    c.site = request.session.site;

    // The long reads each read one state of the crawl without holding the store: a crawl of
    // another site saving meanwhile would otherwise wait for every sample, scan and list in turn,
    // seconds on a large crawl. The screenshots, and the reads that store the link metrics of a
    // crawl that has none yet, run between them.
    c.groups = store.issueGroups(id);
    store.readOneState([&] {
        for (const auto& group : c.groups)
            if (auto sample = store.sampleIssue(id, group.type)) c.explanations.emplace(group.type, std::move(*sample));
        c.home = store.page(id, c.seed);
    });
    if (afterStartPage) afterStartPage(c);
    // The outbound scan's own readers read the same state.
    ParallelReads reads(store);
    store.readOneState(
        [&] {
            c.critical = store.criticalURLs(id);
            try {
                CrawlScan scan(reads, store, id, {.outbound = true});
                reads.run();
                scan.collect();
                c.outbound = scan.outbound();
            } catch (const TalvixError&) {
                c.outbound.reset();
            }
        },
        [&] { reads.pin(); });
    CrawlReports reports(store);
    try {
        // The sections named as the report's own map names them.
        c.authority = c.graph ? LinkInsights(store).authorityFlow(id, *c.graph, 8)
                              : LinkInsights(store).authorityFlow(id, 8);
    } catch (const TalvixError&) {
        c.authority.reset();
    }
    if (request.strategy) {
        c.strategy = reports.contentStrategy(id, request.previous);
        if (request.compareWith) {
            c.gapSite = reports.contentStrategy(*request.compareWith, std::nullopt);
            c.gaps = ContentGaps::compare(*c.strategy, *c.gapSite);
        }
    }
    store.readOneState([&] { gatherLists(store, request, stop, c); });
    return c;
}

} // namespace talvix
