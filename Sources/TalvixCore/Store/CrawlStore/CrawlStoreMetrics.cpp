/*
 * Turns a crawl's link graph and findings into stored figures: link scores, page weights, issue
 * counts, inbound link counts and the order of findings. A full run clears the old rows, counts
 * findings in memory, then writes the new figures in one transaction. The per-page counts pass
 * through a scratch table that feeds both the page figures and the map rows, so the two agree.
 * When single findings change later, a smaller refresh recounts just the pages they name, and does
 * nothing for a crawl without current figures.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/AddressPlaces.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/LinkGraph.h"
#include "TalvixCore/Store/CrawlStore/ManyRows.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredAnchors.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"
#include "TalvixCore/Store/CrawlStore/StoredIssueGroups.h"
#include "TalvixCore/Store/CrawlStore/StoredSummary.h"

namespace talvix {

namespace {

// Each linked target's linking pages and link rows, in id order (appended to the table's key).
void storeTargetLinkCounts(sqlite::Connection& db, const std::string& crawl, const LinkGraph& graph)
{
    // Starts from the targets held apart from the graph's pages; the loop below then adds the
    // pages, whose counts sit in arrays that share one index.
    std::vector<std::pair<std::int64_t, LinkGraph::TargetLinks>> targets(graph.otherTargets.begin(),
                                                                         graph.otherTargets.end());
    for (std::size_t page = 0; page < graph.addresses.size(); ++page) {
        // A page that no link row points at gets no row here, so a reader has to take a missing
        // target as zero.
        if (graph.linkRows[page] > 0)
            targets.push_back({graph.addresses[page], {graph.inbound[page], graph.linkRows[page]}});
    }
    // Two separately ordered sources were joined above, so the ids are in no useful order until
    // this sort.
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> rows;
    rows.reserve(targets.size() * 4);
    for (const auto& [target, counts] : targets)
        rows.insert(rows.end(),
                    {crawl, std::to_string(target), std::to_string(counts.sources), std::to_string(counts.links)});
    insertMany(db, "INSERT INTO target_link_counts(crawl,target,sources,links) VALUES", 4, rows);
}

// The report scans' facts of every page record, in address order (appended to the table's key),
// from `readAhead` when they were read there.
void storeReportFacts(sqlite::Connection& db, const std::string& crawl, const std::string& readAhead)
{
    // The delete goes through the crawl's addresses because the facts are keyed by address alone.
    // It has to run before either insert, or the old rows would still be there when the new ones
    // arrive.
    db.run("DELETE FROM page_report_facts WHERE address IN (SELECT id FROM addresses WHERE crawl=?)", {crawl});
    const std::string insert = "INSERT INTO page_report_facts(address,facts,extras,images_type,images,alt) ";
    // `readAhead` is the name of a table and goes into the statement as text, so it can't be bound
    // as a parameter. Its columns must match the six in the insert by position, since they are
    // taken with `SELECT *`.
    if (readAhead.empty())
        db.run(insert + storesql::recordFactRows(), {crawl});
    else
        db.run(insert + "SELECT * FROM " + readAhead + " ORDER BY rowid");
}

} // namespace

void CrawlStore::computeMetrics(const std::string& session)
{
    const Operation operation(*this, Pending::commitFirst);
    const auto crawl = crawlKey(session);
    storeLinkTargets(crawl);
    storeMetrics(session, *readLinkGraph(connection(), crawl));
}

// `ahead` tells which facts were gathered before this call; what was not is read here. The crawl's
// row in `figure_sessions` is deleted at the start and written back only near the end, so it does
// not vouch for half-written figures.
void CrawlStore::storeMetrics(const std::string& session, const LinkGraph& graph, const FinishingReads& ahead)
{
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    for (const char* table : {"figure_sessions", "page_metric_rows", "issue_order", "issue_order_types", "target_link_counts"})
        db.run(std::string("DELETE FROM ") + table + " WHERE crawl=?", {crawl});
    storedfigures::forget(db, crawlKey(session));
    // The names bind by position: a field added to LinkGraph stops this from compiling, but two
    // fields of the same type that swap places would be swapped here without an error.
    const auto& [addresses, urls, html, statuses, words, scored, bytes, scoredIndex, inbound, outbound, linkRows,
                 otherTargets, outLinks, rank, withResources, position, gatheredAnchors, ruleLinks] = graph;
    constexpr auto unscored = LinkGraph::unscored;

    // Issues per page (`CrawlFigures::isIssue`: its findings above "info"), for the listing's
    // counts, the map's and the has-issues test; `flagged` keeps the same count.
    std::vector<std::int64_t> findings(addresses.size()), flagged(addresses.size());
    {
        auto statement = db.prepare("SELECT page FROM issue_rows WHERE crawl=? AND severity!='info'", {crawl});
        while (statement.step()) {
            const auto page = graph.find(statement.integer(0));
            // A finding can belong to an address that is not among the graph's pages; it has no
            // slot in these arrays and is left out of the counts.
            if (!page) continue;
            ++findings[*page];
            ++flagged[*page];
        }
    }

    sqlite::Transaction transaction(db);
    std::vector<std::string> scores(scored.size());
    // With nothing scored, `rank` has no smallest or largest element to dereference below.
    if (!scored.empty()) {
        const auto [smallest, largest] = std::minmax_element(rank.begin(), rank.end());
        const double lo = std::log(*smallest);
        const double hi = std::log(*largest);
        std::vector<std::string> rows;
        rows.reserve(scored.size() * 6);
        // Scores run from 1 to 100 on a logarithmic scale, so ranks must be above zero. Ranks of
        // 0.001, 0.01 and 0.1 give 1, 50.5 and 100. When all ranks are equal the range is zero,
        // and every page gets 100 instead of a division by zero.
        for (std::size_t index = 0; index < scored.size(); ++index)
            scores[index] = storetext::decimal(hi > lo ? 1 + 99 * (std::log(rank[index]) - lo) / (hi - lo) : 100.0);
        for (const auto index : idOrder(scored)) {
            // Each row starts with the page's own bytes and a single request; the update below
            // adds the resources to both, so it needs these rows in place.
            rows.insert(rows.end(), {crawl, std::to_string(scored[index]), scores[index],
                                     storetext::decimal(rank[index]), bytes[index], "1"});
        }
        insertMany(db, "INSERT OR REPLACE INTO page_metric_rows(crawl,address,link_score,rank,weight,requests) VALUES",
                   6, rows);
    }
    // Only pages that load images, scripts or styles weigh more than themselves.
    for (const auto index : withResources) {
        // DISTINCT makes a resource that is linked twice count once: a page of 1000 bytes with one
        // 200-byte image used twice and a 300-byte script ends at weight 1500 and 3 requests. A
        // resource without a page row still adds a request but no weight, and one without a record
        // adds 0 bytes.
        db.run(
            "UPDATE page_metric_rows SET\n"
            "weight = weight + COALESCE((SELECT SUM(b) FROM (SELECT DISTINCT l.target, "
            "COALESCE(json_extract(r.data,'$.bytes'),0) b FROM link_rows l JOIN page_rows x ON x.address=l.target "
            "LEFT JOIN page_records r ON r.address=l.target\n"
            "  WHERE l.crawl=page_metric_rows.crawl AND l.source=page_metric_rows.address AND l.kind IN (2,3,4))),0),\n"
            "requests = 1 + (SELECT COUNT(DISTINCT l.target) FROM link_rows l WHERE l.crawl=page_metric_rows.crawl "
            "AND l.source=page_metric_rows.address AND l.kind IN (2,3,4))\n"
            "WHERE crawl=? AND address=?",
            {crawl, std::to_string(scored[index])});
    }
    // The counts gathered here go to a scratch table first (in id order: appended to its key), and
    // are then written with the values the list reads of each page, in address order.
    db.run("CREATE TEMP TABLE IF NOT EXISTS figure_counts(crawl INTEGER NOT NULL, address INTEGER PRIMARY KEY, url "
           "TEXT NOT NULL, inbound INTEGER NOT NULL, outbound INTEGER NOT NULL, score REAL NOT NULL, html INTEGER NOT "
           "NULL, status INTEGER NOT NULL, issues INTEGER NOT NULL, flagged INTEGER NOT NULL, words INTEGER NOT NULL)");
    // The temporary table lives as long as the connection, and its key is the address alone, so
    // rows left by an earlier run could collide with the new ones.
    db.run("DELETE FROM temp.figure_counts");
    {
        std::vector<std::string> rows;
        rows.reserve(addresses.size() * 11);
        for (const auto index : idOrder(addresses)) {
            // `scoredIndex` leads from a page's place in the graph to its place among the scored
            // ones. A page without a score is written as -1, outside the 1 to 100 range, because
            // the column takes no null.
            const auto place = scoredIndex[index];
            rows.insert(rows.end(),
                        {crawl, std::to_string(addresses[index]), urls[index], std::to_string(inbound[index]),
                         std::to_string(outbound[index]), place == unscored ? "-1" : scores[place],
                         html[index] ? "1" : "0", statuses[index], std::to_string(findings[index]),
                         std::to_string(flagged[index]), words[index]});
        }
        insertMany(db, "INSERT INTO temp.figure_counts VALUES", 11, rows);
    }
    storedfigures::fill(db, "temp.figure_counts", "1",
                        ahead.facts ? storedfigures::Facts::gathered : storedfigures::Facts::read);
    storeTargetLinkCounts(db, crawl, graph);
    storeReportFacts(db, crawl, ahead.reportFacts);
    storedanchors::store(db, crawlKey(session), gatheredAnchors);
    // The map's counts from the narrow scratch rows rather than the wide figures just written.
    storeMapRows(crawl, "temp.figure_counts");
    // Emptied only now, since both the page figures and the map rows are read from it.
    db.run("DELETE FROM temp.figure_counts");
    addressplaces::collect(db, crawl);
    // The first query gives one row per finding with its rank. The second reduces the findings to
    // their distinct kinds before it looks up the names, so each kind is looked up once.
    issueorder::insert(db,
                       "SELECT crawl," + storesql::severityRank("severity") +
                           " AS rank,type,page FROM issue_rows WHERE crawl=?",
                       "SELECT DISTINCT c.crawl AS crawl,k.type AS type FROM (SELECT DISTINCT crawl,kind FROM "
                       "finding_rows WHERE crawl=?) c JOIN finding_kinds k ON k.id=c.kind",
                       {crawl}, crawl);
    storeLinkFindings(session);
    storedgroups::store(db, crawl);
    storedsummary::store(db, crawl, liveSummary(session));
    // These marker rows are committed together with the figures they speak for. The version
    // records which definitions the figures were computed under.
    db.run("INSERT OR REPLACE INTO figure_sessions(crawl,version) VALUES(?,?)",
           {crawl, std::to_string(dataversion::figureDefinitions)});
    db.run("INSERT OR REPLACE INTO link_count_crawls(crawl) VALUES(?)", {crawl});
    db.run("INSERT OR REPLACE INTO report_fact_crawls(crawl) VALUES(?)", {crawl});
    transaction.commit();
}

// Call this after `issue_rows` has changed and within the same write, because it reads the new
// state from there. The keys must include findings that were deleted, or their order rows would
// stay behind.
void CrawlStore::refreshFindingFigures(const std::string& session, std::vector<FindingKey> findings)
{
    const Operation operation(*this);
    // A crawl whose figures are not current has them all rebuilt when it finishes.
    if (!figuresStored(session)) return;
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto crawl = std::to_string(key);
    // Sorting also brings the findings of one page together, which `counted` below relies on: for
    // (a,x), (a,y) and (b,x) the pages a and b are counted once each, while three order rows are
    // renewed.
    std::sort(findings.begin(), findings.end());
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    if (std::any_of(findings.begin(), findings.end(),
                    [](const FindingKey& key) { return shapesLinkFindings(key.second); }))
        db.run("DELETE FROM finding_totals WHERE crawl=?", {crawl});
    std::string counted;
    for (const auto& [url, type] : findings) {
        const auto page = knownAddress(key, url);
        if (!page) continue;
        const auto id = std::to_string(*page);
        if (url != counted) {
            // Counted afresh rather than raised or lowered by one, so the result holds whether the
            // finding was added, replaced or removed.
            db.run("UPDATE page_figures SET issues=(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=page_figures.crawl "
                   "AND i.page=page_figures.address AND i.severity!='info'),flagged=(SELECT COUNT(*) FROM issue_rows i WHERE "
                   "i.crawl=page_figures.crawl AND i.page=page_figures.address AND i.severity!='info') WHERE crawl=? "
                   "AND address=?",
                   {crawl, id});
            refreshMapIssues(crawl, id);
            counted = url;
        }
        const auto [place, apart] = addressplaces::keyOf(db, crawl, id, url);
        const auto [typePlace, typeApart] = issueorder::typeKey(db, crawl, type);
        // The finding's former severity is not known here, so its old row is looked for under each
        // of the three ranks.
        db.run("DELETE FROM issue_order WHERE crawl=? AND rank IN (0,1,2) AND type_place=? AND type=? AND place=? AND "
               "url=?",
               {crawl, typePlace, typeApart, place, apart});
        // Selecting from `issue_rows` covers both cases: a finding that still exists returns under
        // its present rank, and a deleted one yields no row and so drops out of the order.
        db.run("INSERT INTO issue_order SELECT crawl," + storesql::severityRank("severity") +
                   ",?,?,?,?,page FROM issue_rows WHERE crawl=? AND page=? AND type=?",
               {typePlace, typeApart, place, apart, crawl, id, type});
    }
}

// Gives nothing both for an address the crawl does not know and for one without a metric row, such
// as a page that was not scored.
std::optional<CrawlStore::PageMetric> CrawlStore::pageMetric(const std::string& session, const std::string& url)
{
    const Operation operation(*this);
    const auto key = crawlKey(session);
    const auto page = knownAddress(key, url);
    if (!page) return std::nullopt;
    const auto found = connection().rows("SELECT link_score,weight,requests FROM page_metric_rows WHERE crawl=? AND "
                                         "address=?",
                                         {std::to_string(key), std::to_string(*page)});
    if (found.empty()) return std::nullopt;
    return PageMetric{storetext::number(found[0][0]), storetext::wholeNumber(found[0][1]),
                      storetext::wholeNumber(found[0][2])};
}

} // namespace talvix
