#include <algorithm>
#include <cstdlib>
#include <map>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/LinkInsights/LinkInsights.h"
#include "TalvixCore/Reports/CrawlScan.h"
#include "TalvixCore/Reports/ParallelRows.h"

namespace talvix {

namespace {

const std::string crawled = "state IN ('done','error')";
const std::string crawl = storesql::crawlNamed();

// The addresses crawled in only one of the two crawls, after `select`: the crawl they were
// crawled in is bound first, the other second. The two crawls' address ids differ, so pages meet
// by their address text, which the page index holds beside the state.
std::string onlyInLater(const std::string& select)
{
    return select + " FROM page_rows n WHERE n.crawl=" + crawl + " AND n." + crawled +
           " AND NOT EXISTS(SELECT 1 FROM page_rows o WHERE o.crawl=" + crawl + " AND o.url=n.url AND o." + crawled +
           ")";
}
std::string onlyInEarlier(const std::string& select)
{
    return select + " FROM page_rows o WHERE o.crawl=" + crawl + " AND o." + crawled +
           " AND NOT EXISTS(SELECT 1 FROM page_rows n WHERE n.crawl=" + crawl + " AND n.url=o.url AND n." + crawled +
           ")";
}
const std::string statusChanges = "FROM page_rows o JOIN page_rows n ON n.url=o.url WHERE o.crawl=" + crawl +
                                  " AND n.crawl=" + crawl + " AND o." + crawled + " AND n." + crawled +
                                  " AND o.status!=n.status";

const std::string issueTypes = "SELECT type,severity,COUNT(*) FROM issue_rows WHERE crawl=" + crawl + " GROUP BY type";
// The finding `alias` (joined with its address as `alias`a) also stands in the other crawl, whose
// id is bound next.
std::string alsoIn(const std::string& alias, const std::string& other)
{
    return "EXISTS(SELECT 1 FROM addresses " + other + "a JOIN issue_rows " + other + " ON " + other + ".crawl=" +
           other + "a.crawl AND " + other + ".page=" + other + "a.id WHERE " + other + "a.crawl=" + crawl + " AND " +
           other + "a.url=" + alias + "a.url AND " + other + ".type=" + alias + ".type)";
}
const std::string newFindings = "SELECT COUNT(*) FROM issue_rows n JOIN addresses na ON na.id=n.page WHERE n.crawl=" +
                                crawl + " AND n.severity!='info' AND NOT " + alsoIn("n", "o");
const std::string fixedFindings = "SELECT COUNT(*) FROM issue_rows o JOIN addresses oa ON oa.id=o.page WHERE o.crawl=" +
                                  crawl + " AND o.severity!='info' AND NOT " + alsoIn("o", "n") +
                                  " AND EXISTS(SELECT 1 FROM page_rows p WHERE p.crawl=" + crawl +
                                  " AND p.url=oa.url AND p.state IN ('done','error'))";

int severityRank(const std::string& severity)
{
    if (severity == "critical") return 0;
    if (severity == "warning") return 1;
    if (severity == "info") return 2;
    return 3;
}

std::vector<std::string> firstColumn(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> values;
    values.reserve(rows.size());
    for (const auto& row : rows)
        if (!row.empty()) values.push_back(row[0]);
    return values;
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

} // namespace

CrawlComparison LinkInsights::compare(const std::string& before, const std::string& after, std::int64_t limit)
{
    // Under the store's lock no write lands, so every read below sees the same two crawls. They run
    // as one set of parts on the machine's cores, the comparison's single statements first: they
    // are the longest parts, and started last they would leave the other cores idle at the end.
    // The readers are as many as the cores, so the two reports' passes no longer each hold a
    // connection for every part at once.
    return store_.serialized([&] {
        const std::string cap = std::to_string(limit);
        ParallelReads reads(store_);
        const ParallelRows fresh(reads, newFindings, {after, before});
        const ParallelRows fixed(reads, fixedFindings, {before, after, after});
        const ParallelRows earlierTypes(reads, issueTypes, {before});
        const ParallelRows laterTypes(reads, issueTypes, {after});
        const ParallelRows addedCount(reads, onlyInLater("SELECT COUNT(*)"), {after, before});
        const ParallelRows added(reads, onlyInLater("SELECT n.url") + " ORDER BY n.url LIMIT ?", {after, before, cap});
        const ParallelRows removedCount(reads, onlyInEarlier("SELECT COUNT(*)"), {before, after});
        const ParallelRows removed(reads, onlyInEarlier("SELECT o.url") + " ORDER BY o.url LIMIT ?",
                                   {before, after, cap});
        const ParallelRows changedCount(reads, "SELECT COUNT(*) " + statusChanges, {before, after});
        const ParallelRows changed(
            reads, "SELECT o.url,o.status,n.status " + statusChanges + " ORDER BY n.status DESC,o.url LIMIT ?",
            {before, after, cap});
        CrawlScan earlierScan(reads, store_, before, {.figures = true});
        CrawlScan laterScan(reads, store_, after, {.figures = true});
        reads.run();
        earlierScan.collect();
        laterScan.collect();

        CrawlComparison result;
        result.before = earlierScan.figures();
        result.after = laterScan.figures();
        result.issues = issueChanges(earlierTypes, laterTypes);
        result.addedCount = addedCount.number();
        result.added = firstColumn(added.rows());
        result.removedCount = removedCount.number();
        result.removed = firstColumn(removed.rows());
        result.statusChangedCount = changedCount.number();
        for (const auto& row : changed.rows()) {
            if (row.size() < 3) continue;
            result.statusChanged.push_back({row[0], storetext::wholeNumber(row[1]), storetext::wholeNumber(row[2])});
        }
        result.newFindings = fresh.number();
        result.fixedFindings = fixed.number();
        return result;
    });
}

} // namespace talvix
