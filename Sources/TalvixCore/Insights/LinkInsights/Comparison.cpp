#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "TalvixCore/Insights/LinkInsights/ComparedCrawl.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"
#include "TalvixCore/Insights/SiteReports/ParallelRows.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

const std::string issueTypes = storesql::findingTypes(storesql::crawlNamed());

int severityRank(const std::string& severity)
{
    if (severity == "critical") return 0;
    if (severity == "warning") return 1;
    if (severity == "info") return 2;
    return 3;
}

std::vector<CrawlComparison::IssueChange> issueChanges(const ParallelRows& earlier, const ParallelRows& later)
{
    std::map<std::string, CrawlComparison::IssueChange> byType;
    for (const auto& row : earlier.rows()) {
        if (row.size() < 3) continue;
        byType[row[0]] = {row[0], row[1], storetext::wholeNumber(row[2]), 0};
    }
    for (const auto& row : later.rows()) {
        if (row.size() < 3) continue;
        auto [entry, added] = byType.try_emplace(row[0], CrawlComparison::IssueChange{row[0], row[1], 0, 0});
        entry->second.after = storetext::wholeNumber(row[2]);
    }
    std::vector<CrawlComparison::IssueChange> changes;
    changes.reserve(byType.size());
    for (auto& [type, change] : byType)
        changes.push_back(std::move(change));
    // Handed over by type, so a stable sort keeps the type as the last rule.
    std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
        if (severityRank(a.severity) != severityRank(b.severity))
            return severityRank(a.severity) < severityRank(b.severity);
        return std::llabs(a.delta()) > std::llabs(b.delta());
    });
    return changes;
}

// The scanned crawl's figures, or the kept report of one that was not scanned.
CrawlReport figuresOf(std::optional<CrawlScan>& scan, std::optional<CrawlReport>& kept)
{
    if (!scan) return std::move(*kept);
    scan->collect();
    return scan->figures();
}

} // namespace

CrawlComparison LinkInsights::compare(const std::string& before, const std::string& after, std::int64_t limit)
{
    // Under the store's lock no write lands, so every read below sees the same two crawls. A
    // finished crawl's kept report stands for its figures; a crawl without one is scanned, both
    // scans in the same parallel read as the comparison's own walks.
    return store_.serialized([&] {
        auto earlierReport = keptreport::read(store_, before);
        auto laterReport = keptreport::read(store_, after);
        ParallelReads reads(store_);
        std::optional<CrawlScan> earlierScan;
        std::optional<CrawlScan> laterScan;
        if (!earlierReport) earlierScan.emplace(reads, store_, before, CrawlScan::Wanted{.figures = true});
        if (!laterReport) laterScan.emplace(reads, store_, after, CrawlScan::Wanted{.figures = true});
        const ParallelRows earlierTypes(reads, issueTypes, {before});
        const ParallelRows laterTypes(reads, issueTypes, {after});
        ComparedCrawl earlier;
        ComparedCrawl later;
        earlier.read(reads, before);
        later.read(reads, after);
        reads.run();
        earlier.finish();
        later.finish();

        CrawlComparison result;
        result.before = figuresOf(earlierScan, earlierReport);
        result.after = figuresOf(laterScan, laterReport);
        result.issues = issueChanges(earlierTypes, laterTypes);
        comparePages(earlier, later, limit, result);
        compareFindings(earlier, later, result);
        return result;
    });
}

} // namespace talvix
