/*
 * Reads trend figures for saved crawls by running SQL built here and copying the result columns,
 * by position, into ScanTrend and IssueTrend. trend() reads one crawl, and trends() reads batches
 * of crawls in parallel, falling back to trend() when a batch fails. issueTrends() gathers counts
 * per finding type over several crawls and ranks the types. The SELECT lists and the code that
 * reads them must change together, since a result is matched by column order and width alone.
 */
#include "TalvixCore/Screens/History/CrawlTrends.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/ParallelRows.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// The HTML pages of one crawl (`CrawlFigures::isHTMLPage`) by their worst finding: all, critical,
// warning. A finished
// crawl's stored figures hold each page's HTML test and state: reading its records' JSON for the
// test was nearly all of a trend's time. Only one of the two halves reads rows: the other's test
// of the stored figures is false before its first row.
std::string pageSQL()
{
    const std::string crawl = storesql::crawlNamed("?1");
    const std::string stored = "EXISTS(SELECT 1 FROM figure_sessions s WHERE s.crawl=" + crawl + ")";
    // Ranks a page's findings 2, 1 or 0 and takes the highest, so a page falls under one severity
    // only. A page without findings yields NULL, which enters neither sum in the outer query but
    // is still counted.
    const auto worst = [](const std::string& page) {
        return "(SELECT MAX(CASE i.severity WHEN 'critical' THEN 2 WHEN 'warning' THEN 1 ELSE 0 END) FROM issue_rows i "
               "WHERE i.crawl=" +
               page + ".crawl AND i.page=" + page + ".address) sev";
    };
    // UNION ALL is essential: the halves return nothing but `sev`, so a plain UNION would merge
    // all pages of equal rank into one row. COALESCE is there because SUM over no rows is NULL,
    // not 0.
    return "SELECT COUNT(*), COALESCE(SUM(sev=2),0), COALESCE(SUM(sev=1),0) FROM (\n"
           "  SELECT " +
           worst("f") + " FROM page_figures f WHERE f.crawl=" + crawl +
           " AND f.state IN ('done','error') AND " + storesql::storedHTMLPageTest("f") + " AND " + stored +
           "\n  UNION ALL\n"
           "  SELECT " +
           worst("p") + " FROM page_rows p JOIN page_records r ON r.address=p.address WHERE p.crawl=" + crawl +
           " AND p.state IN ('done','error') AND r.data!='' AND " + storesql::htmlPageTest("p", "r") + " AND NOT " +
           stored + ")";
}

std::string figureSQL()
{
    const std::string crawl = storesql::crawlNamed("?1");
    // Five scalar subqueries make one row of five columns, in the order readFigures() takes them.
    // The numbered parameter recurs in each, so a single bound id serves the whole statement. A
    // page that has both an error status and the error state counts once as broken, and the
    // average leaves out pages without a status.
    return "SELECT (SELECT COUNT(*) FROM page_rows WHERE crawl=" + crawl + " AND indexable=1),\n"
           "       (SELECT COUNT(*) FROM page_rows WHERE crawl=" + crawl + " AND (status>=400 OR state='error')),\n"
           "       (SELECT COUNT(*) FROM " + storesql::findingsOfSets(crawl) + " WHERE k.severity IN ('critical','warning')),\n"
           "       (SELECT COUNT(*) FROM " + storesql::findingsOfSets(crawl) + " WHERE k.severity='critical'),\n"
           "       (SELECT COALESCE(AVG(duration),0) FROM page_rows WHERE crawl=" + crawl + " AND status>0)";
}

std::string issueSQL()
{
    // issueTrends() reads the columns as type, severity and count.
    return storesql::findingTypes(storesql::crawlNamed(), "k.severity IN ('critical','warning')");
}

ScanTrend startedTrend(const CrawlSession& session)
{
    ScanTrend trend;
    trend.id = session.id;
    trend.started = session.started;
    trend.state = session.state;
    trend.partlyRendered = session.partlyRendered();
    return trend;
}

// A result of an unexpected shape leaves its figures at their defaults.
void readPages(ScanTrend& trend, const std::vector<std::vector<std::string>>& rows)
{
    if (rows.empty() || rows.front().size() != 3) return;
    const auto& row = rows.front();
    trend.htmlPages = storetext::wholeNumber(row[0]);
    trend.criticalPages = storetext::wholeNumber(row[1]);
    trend.warningPages = storetext::wholeNumber(row[2]);
    // Critical and warning pages don't overlap, as each page has one worst rank, so subtracting
    // both is exact: 120 pages with 10 critical and 30 warning leave 80. Pages with notices alone
    // count as clean.
    trend.cleanPages = trend.htmlPages - trend.criticalPages - trend.warningPages;
}

void readFigures(ScanTrend& trend, const std::vector<std::vector<std::string>>& rows)
{
    if (rows.empty() || rows.front().size() != 5) return;
    const auto& row = rows.front();
    trend.indexable = storetext::wholeNumber(row[0]);
    trend.broken = storetext::wholeNumber(row[1]);
    trend.issues = storetext::wholeNumber(row[2]);
    trend.critical = storetext::wholeNumber(row[3]);
    trend.averageResponse = storetext::number(row[4]);
}

} // namespace

ScanTrend CrawlTrends::trend(const CrawlSession& session)
{
    ScanTrend trend = startedTrend(session);
    // Both statements run inside one operation, so no other store work can change the crawl
    // between them and leave page counts that disagree with the issue counts.
    store_.serialized([&] {
        readPages(trend, store_.rows(pageSQL(), {session.id}));
        readFigures(trend, store_.rows(figureSQL(), {session.id}));
    });
    return trend;
}

std::vector<ScanTrend> CrawlTrends::trends(const std::vector<CrawlSession>& sessions)
{
    std::vector<ScanTrend> trends;
    store_.serialized([&] {
        ParallelReads reads(store_);
        // A few crawls at a time: each of their statements reads on a connection of its own.
        const std::size_t batch = std::max<std::size_t>(reads.parallelism() / 2, 1);
        for (std::size_t first = 0; first < sessions.size(); first += batch) {
            const std::size_t end = std::min(sessions.size(), first + batch);
            try {
                std::vector<std::unique_ptr<ParallelRows>> pages, figures;
                for (std::size_t i = first; i < end; ++i) {
                    pages.push_back(std::make_unique<ParallelRows>(reads, pageSQL(), std::vector{sessions[i].id}));
                    figures.push_back(std::make_unique<ParallelRows>(reads, figureSQL(), std::vector{sessions[i].id}));
                }
                // The statements of the batch are set up first, run together here, and their rows
                // collected afterwards; rows() must not be asked for before this call.
                reads.run();
                for (std::size_t i = first; i < end; ++i) {
                    ScanTrend trend = startedTrend(sessions[i]);
                    // The result lists start at 0 for every batch, while `i` runs over all
                    // sessions.
                    readPages(trend, pages[i - first]->rows());
                    readFigures(trend, figures[i - first]->rows());
                    trends.push_back(std::move(trend));
                }
            } catch (const TalvixError&) {
                // Which crawl failed is not known: each of the batch is read on its own.
                for (std::size_t i = first; i < end; ++i) {
                    try {
                        // Enters serialized() again from inside the operation already running, so
                        // the store has to allow that nesting.
                        trends.push_back(trend(sessions[i]));
                    } catch (const TalvixError&) {
                    }
                }
            }
        }
    });
    return trends;
}

std::vector<IssueTrend> CrawlTrends::issueTrends(const std::vector<std::string>& ids)
{
    std::map<std::string, IssueTrend> byType;
    store_.serialized([&] {
        for (const auto& id : ids) {
            for (const auto& row : store_.rows(issueSQL(), {id})) {
                if (row.size() < 3) continue;
                // The first crawl in `ids` that has the type settles its severity; later crawls
                // add their counts only. A crawl without the type leaves no entry in `counts`.
                auto [entry, added] = byType.try_emplace(row[0]);
                if (added) {
                    entry->second.type = row[0];
                    entry->second.severity = row[1];
                }
                entry->second.counts[id] = storetext::wholeNumber(row[2]);
            }
        }
    });
    std::vector<IssueTrend> trends;
    trends.reserve(byType.size());
    for (auto& [type, entry] : byType)
        trends.push_back(std::move(entry));
    // front() and back() are undefined on an empty vector, so this must come first.
    if (ids.empty()) return trends;
    const std::string& first = ids.front();
    const std::string& last = ids.back();
    // The size of the change counts, not its direction: 12 falling to 4 ranks level with 4 rising
    // to 12. With a single id every change is 0, and the count decides among types of equal rank.
    const auto change = [&](const IssueTrend& t) { return std::llabs(t.count(last) - t.count(first)); };
    // The map hands the entries over by type, so a stable sort keeps that as the last rule.
    std::stable_sort(trends.begin(), trends.end(), [&](const IssueTrend& a, const IssueTrend& b) {
        const bool aCritical = a.severity == "critical", bCritical = b.severity == "critical";
        if (aCritical != bCritical) return aCritical;
        if (change(a) != change(b)) return change(a) > change(b);
        return a.count(last) > b.count(last);
    });
    return trends;
}

} // namespace talvix
