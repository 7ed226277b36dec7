/*
 * Computes the figures of a crawl from its link graph and keeps them in step when single findings
 * change. A full rebuild removes the session's mark, writes scores, weights, counts, issue order,
 * link lists and map rows in one transaction, and sets the mark last. Later changes to findings
 * update just the rows they touch, and only while that crawl's figures are stored. The order of
 * the rebuild matters, since later steps read rows written by earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/LinkGraph.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// PageRank with damping 0.85 over exactly 30 iterations; dangling pages share their rank evenly.
std::vector<double> pageRank(const std::vector<std::vector<std::uint32_t>>& outLinks)
{
    // There must be at least one page, as n divides below; the caller skips empty graphs. Targets
    // are indexes into this same vector.
    const std::size_t n = outLinks.size();
    std::vector<double> rank(n, 1.0 / static_cast<double>(n));
    std::vector<double> next(n);
    for (int iteration = 0; iteration < 30; ++iteration) {
        // The ranks keep adding up to 1. Take two pages where the first links to the second and
        // the second links nowhere: from 0.5 each, the base is 0.075, the link passes 0.425, and
        // the second page's rank spreads 0.2125 to both, giving 0.2875 and 0.7125.
        std::fill(next.begin(), next.end(), 0.15 / static_cast<double>(n));
        double dangling = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (outLinks[j].empty()) {
                dangling += rank[j];
                continue;
            }
            const double share = rank[j] * 0.85 / static_cast<double>(outLinks[j].size());
            for (const auto target : outLinks[j])
                next[target] += share;
        }
        const double spread = 0.85 * dangling / static_cast<double>(n);
        for (auto& value : next)
            value += spread;
        // Swapping makes the new ranks the input of the next round without copying; the old ones
        // are overwritten by the fill.
        std::swap(rank, next);
    }
    return rank;
}

} // namespace

// Reads the graph afresh before storing; `storeMetrics` can also be given a graph that was already
// read, which must belong to the same session.
void CrawlStore::computeMetrics(const std::string& session)
{
    const Operation operation(*this, Pending::commitFirst);
    storeMetrics(session, *readLinkGraph(connection(), session));
}

void CrawlStore::storeMetrics(const std::string& session, const LinkGraph& graph)
{
    auto& db = connection();
    // The mark goes before the figures it vouches for, so a rebuild that stops halfway does not
    // leave it standing over partial rows.
    db.run("DELETE FROM figure_sessions WHERE session=?", {session});
    db.run("DELETE FROM page_metrics WHERE session=?", {session});
    db.run("DELETE FROM page_figures WHERE session=?", {session});
    db.run("DELETE FROM issue_order WHERE session=?", {session});
    // These names bind by position, so they must follow the order of the fields in LinkGraph.
    const auto& [urls, html, statuses, words, scoredURLs, bytes, scoredIndex, inbound, outbound, outLinks,
                 withResources, position] = graph;
    constexpr auto unscored = LinkGraph::unscored;

    // Findings per page, all and those above "info", for the listing's counts and has-issues test.
    std::vector<std::int64_t> findings(urls.size()), flagged(urls.size());
    {
        auto statement = db.prepare("SELECT url,severity!='info' FROM issues WHERE session=?", {session});
        while (statement.step()) {
            // A finding on an address outside the graph has no figures row to be counted in and is
            // passed over.
            const auto page = graph.find(statement.bytes(0));
            if (!page) continue;
            ++findings[*page];
            if (statement.bytes(1) == "1") ++flagged[*page];
        }
    }

    sqlite::Transaction transaction(db);
    std::vector<std::string> scores(scoredURLs.size());
    if (!scoredURLs.empty()) {
        const auto rank = pageRank(outLinks);
        const auto [smallest, largest] = std::minmax_element(rank.begin(), rank.end());
        // Every rank is at least 0.15/n, so the logarithm is always finite.
        const double lo = std::log(*smallest);
        const double hi = std::log(*largest);
        for (std::size_t index = 0; index < scoredURLs.size(); ++index) {
            // Spreads the logarithms over 1 to 100. With ranks from 0.001 to 0.1, a page at 0.01
            // lies halfway and scores 50.5. When all ranks are equal there is no range to divide
            // by, and every page gets 100.
            const double score = hi > lo ? 1 + 99 * (std::log(rank[index]) - lo) / (hi - lo) : 100.0;
            scores[index] = storetext::decimal(score);
            db.run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,rank,weight,requests) "
                   "VALUES(?,?,?,?,?,1)",
                   {session, scoredURLs[index], scores[index], storetext::decimal(rank[index]), bytes[index]});
        }
    }
    // Only pages that load images, scripts or styles weigh more than themselves.
    for (const auto index : withResources) {
        // A resource counts once however often the page uses it. A page of 1000 bytes with two
        // images of 300 bytes, one of them linked twice, weighs 1600 with 3 requests. The target
        // is part of the DISTINCT so that two different files of equal size both count.
        db.run("UPDATE page_metrics SET\n"
               "weight = weight + COALESCE((SELECT SUM(b) FROM (SELECT DISTINCT l.target, "
               "COALESCE(json_extract(r.data,'$.bytes'),0) b FROM links l JOIN pages r ON r.session=l.session AND "
               "r.url=l.target\n"
               "  WHERE l.session=page_metrics.session AND l.source=page_metrics.url AND l.kind IN "
               "('image','script','style'))),0),\n"
               "requests = 1 + (SELECT COUNT(DISTINCT l.target) FROM links l WHERE l.session=page_metrics.session AND "
               "l.source=page_metrics.url AND l.kind IN ('image','script','style'))\n"
               "WHERE session=? AND url=?",
               {session, scoredURLs[index]});
    }
    // Covers all addresses, not just the scored ones; a score of -1 marks those without one.
    for (std::size_t index = 0; index < urls.size(); ++index) {
        const auto scored = scoredIndex[index];
        db.run("INSERT INTO page_figures(session,url,inbound,outbound,score,html,status,issues,flagged,words) "
               "VALUES(?,?,?,?,?,?,?,?,?,?)",
               {session, urls[index], std::to_string(inbound[index]), std::to_string(outbound[index]),
                scored == unscored ? "-1" : scores[scored], html[index] ? "1" : "0", statuses[index],
                std::to_string(findings[index]), std::to_string(flagged[index]), words[index]});
    }
    // ORDER BY goes by column position: rank, type, url.
    db.run("INSERT INTO issue_order SELECT session," + storesql::severityRank("severity") +
               ",type,url FROM issues WHERE session=? ORDER BY 2,3,4",
           {session});
    storeLinkFindings(session);
    storeMapRows(session);
    db.run("INSERT OR REPLACE INTO figure_sessions(session) VALUES(?)", {session});
    transaction.commit();
}

void CrawlStore::refreshFindingFigures(const std::string& session, std::vector<FindingKey> findings)
{
    const Operation operation(*this);
    // A crawl whose figures are not current has them all rebuilt when it finishes.
    if (!figuresStored(session)) return;
    // Sorting puts the keys of one address side by side, which the duplicate removal and the
    // once-per-address test below both rely on.
    std::sort(findings.begin(), findings.end());
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    // The stored link lists are not repaired here. Removing their mark is enough, as readers then
    // use the live query.
    if (std::any_of(findings.begin(), findings.end(),
                    [](const FindingKey& key) { return shapesLinkFindings(key.second); }))
        run("DELETE FROM finding_totals WHERE session=?", {session});
    std::string counted;
    for (const auto& [url, type] : findings) {
        // The counts belong to the page, so three changed findings on /a and one on /b cause two
        // updates.
        if (url != counted) {
            run("UPDATE page_figures SET issues=(SELECT COUNT(*) FROM issues i WHERE i.session=page_figures.session "
                "AND i.url=page_figures.url),flagged=(SELECT COUNT(*) FROM issues i WHERE "
                "i.session=page_figures.session AND i.url=page_figures.url AND i.severity!='info') WHERE session=? "
                "AND url=?",
                {session, url});
            refreshMapIssues(session, url);
            counted = url;
        }
        // Removes the entry whichever of the three ranks it was stored under. The insert after it
        // brings back a finding that still exists with its current rank and adds nothing for one
        // that is gone.
        run("DELETE FROM issue_order WHERE session=? AND rank IN (0,1,2) AND type=? AND url=?", {session, type, url});
        run("INSERT INTO issue_order SELECT session," + storesql::severityRank("severity") +
                ",type,url FROM issues WHERE session=? AND url=? AND type=?",
            {session, url, type});
    }
}

std::optional<CrawlStore::PageMetric> CrawlStore::pageMetric(const std::string& session, const std::string& url)
{
    const auto found =
        rows("SELECT link_score,weight,requests FROM page_metrics WHERE session=? AND url=?", {session, url});
    // Pages that were not scored have no row here, which is different from a score of 0.
    if (found.empty()) return std::nullopt;
    return PageMetric{storetext::number(found[0][0]), storetext::wholeNumber(found[0][1]),
                      storetext::wholeNumber(found[0][2])};
}

} // namespace talvix
