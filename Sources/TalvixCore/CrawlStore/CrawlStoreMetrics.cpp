#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// PageRank with damping 0.85 over exactly 30 iterations; dangling pages share their rank evenly.
std::vector<double> pageRank(const std::vector<std::vector<std::size_t>>& outLinks)
{
    const std::size_t n = outLinks.size();
    std::vector<double> rank(n, 1.0 / static_cast<double>(n));
    std::vector<double> next(n);
    for (int iteration = 0; iteration < 30; ++iteration) {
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
        std::swap(rank, next);
    }
    return rank;
}

} // namespace

void CrawlStore::computeMetrics(const std::string& session)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    db.run("DELETE FROM figure_sessions WHERE session=?", {session});
    db.run("DELETE FROM page_metrics WHERE session=?", {session});
    db.run("DELETE FROM page_figures WHERE session=?", {session});
    db.run("DELETE FROM issue_order WHERE session=?", {session});

    // Scored pages: the fetched HTML pages, in the order the score is computed over. Their word
    // counts are read with them, and the other fetched pages' too: their records are read here
    // for the HTML test anyway.
    std::vector<std::string> scoredURLs;
    std::vector<std::string> bytes;
    std::unordered_map<std::string, std::string> fetchedWords;
    {
        auto statement =
            db.prepare("SELECT url,COALESCE(json_extract(p.data,'$.bytes'),0),(" + storesql::htmlTest("p") +
                           "),COALESCE(json_extract(p.data,'$.wordCount'),0) FROM pages p WHERE "
                           "session=? AND p.state='done' AND p.status BETWEEN 200 AND 299",
                       {session});
        while (statement.step()) {
            fetchedWords.emplace(statement.text(0), statement.text(3));
            if (statement.bytes(2) != "1") continue;
            scoredURLs.push_back(statement.text(0));
            bytes.push_back(statement.text(1));
        }
    }
    // Every page, with the HTML test for those the scored pages leave undecided (a fetched page
    // that is not scored is not HTML).
    std::vector<std::string> urls;
    std::vector<bool> html;
    std::vector<std::string> statuses, words;
    {
        auto statement =
            db.prepare("SELECT url,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN 0 ELSE " +
                           storesql::htmlTest("p") +
                           " END,status,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN NULL ELSE "
                           "COALESCE(json_extract(p.data,'$.wordCount'),0) END FROM pages p WHERE session=?",
                       {session});
        while (statement.step()) {
            urls.push_back(statement.text(0));
            html.push_back(statement.bytes(1) == "1");
            statuses.push_back(statement.text(2));
            const auto fetched = fetchedWords.find(urls.back());
            words.push_back(fetched == fetchedWords.end() ? statement.text(3) : std::move(fetched->second));
        }
    }
    std::unordered_map<std::string_view, std::size_t> position;
    position.reserve(urls.size());
    for (std::size_t index = 0; index < urls.size(); ++index)
        position.emplace(urls[index], index);
    constexpr std::size_t unscored = static_cast<std::size_t>(-1);
    std::vector<std::size_t> scoredIndex(urls.size(), unscored);
    for (std::size_t index = 0; index < scoredURLs.size(); ++index) {
        const auto page = position.at(scoredURLs[index]);
        scoredIndex[page] = index;
        html[page] = true;
    }
    // Link texts are looked up as stored; only a text that is not valid UTF-8 needs its repaired
    // form, which is how the addresses above were read.
    const auto find = [&](std::string_view stored) -> std::optional<std::size_t> {
        auto found = position.find(stored);
        if (found == position.end()) {
            const auto repaired = sqlite::repairedUTF8(stored);
            if (repaired == stored) return std::nullopt;
            found = position.find(repaired);
            if (found == position.end()) return std::nullopt;
        }
        return found->second;
    };

    // One pass over the links in key order: a source's rows are adjacent, and so are the rows of
    // one (source, target) pair, so each hyperlink pair is counted once without a DISTINCT sort.
    std::vector<std::int64_t> inbound(urls.size()), outbound(urls.size());
    std::vector<std::vector<std::size_t>> outLinks(scoredURLs.size());
    std::vector<std::size_t> withResources;
    {
        auto statement = db.prepare("SELECT source,target,kind FROM links WHERE session=? AND kind IN "
                                    "('link','image','script','style') ORDER BY source,target",
                                    {session});
        std::string source, target;
        std::optional<std::size_t> from;
        bool counted = false;
        bool sourceSeen = false;
        while (statement.step()) {
            const auto rowSource = statement.bytes(0);
            const auto rowTarget = statement.bytes(1);
            if (!sourceSeen || rowSource != source) {
                sourceSeen = true;
                source = rowSource;
                from = find(rowSource);
                target.clear();
                counted = false;
            }
            if (rowTarget != target) {
                target = rowTarget;
                counted = false;
            }
            if (statement.bytes(2) != "link") {
                if (from && scoredIndex[*from] != unscored &&
                    (withResources.empty() || withResources.back() != scoredIndex[*from]))
                    withResources.push_back(scoredIndex[*from]);
                continue;
            }
            if (counted) continue;
            counted = true;
            const auto to = find(rowTarget);
            if (from) ++outbound[*from];
            if (!to) continue;
            ++inbound[*to];
            if (!from || *to == *from || scoredIndex[*from] == unscored || scoredIndex[*to] == unscored) continue;
            outLinks[scoredIndex[*from]].push_back(scoredIndex[*to]);
        }
    }

    // Findings per page, all and those above "info", for the listing's counts and has-issues test.
    std::vector<std::int64_t> findings(urls.size()), flagged(urls.size());
    {
        auto statement = db.prepare("SELECT url,severity!='info' FROM issues WHERE session=?", {session});
        while (statement.step()) {
            const auto page = find(statement.bytes(0));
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
        const double lo = std::log(*smallest);
        const double hi = std::log(*largest);
        for (std::size_t index = 0; index < scoredURLs.size(); ++index) {
            const double score = hi > lo ? 1 + 99 * (std::log(rank[index]) - lo) / (hi - lo) : 100.0;
            scores[index] = storetext::decimal(score);
            db.run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,rank,weight,requests) "
                   "VALUES(?,?,?,?,?,1)",
                   {session, scoredURLs[index], scores[index], storetext::decimal(rank[index]), bytes[index]});
        }
    }
    // Only pages that load images, scripts or styles weigh more than themselves.
    for (const auto index : withResources) {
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
    for (std::size_t index = 0; index < urls.size(); ++index) {
        const auto scored = scoredIndex[index];
        db.run("INSERT INTO page_figures(session,url,inbound,outbound,score,html,status,issues,flagged,words) "
               "VALUES(?,?,?,?,?,?,?,?,?,?)",
               {session, urls[index], std::to_string(inbound[index]), std::to_string(outbound[index]),
                scored == unscored ? "-1" : scores[scored], html[index] ? "1" : "0", statuses[index],
                std::to_string(findings[index]), std::to_string(flagged[index]), words[index]});
    }
    db.run("INSERT INTO issue_order SELECT session," + storesql::severityRank("severity") +
               ",type,url FROM issues WHERE session=? ORDER BY 2,3,4",
           {session});
    storeLinkFindings(session);
    db.run("INSERT OR REPLACE INTO figure_sessions(session) VALUES(?)", {session});
    transaction.commit();
}

void CrawlStore::refreshFindingFigures(const std::string& session, std::vector<FindingKey> findings)
{
    const Operation operation(*this);
    // A crawl whose figures are not current has them all rebuilt when it finishes.
    if (!figuresStored(session)) return;
    std::sort(findings.begin(), findings.end());
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    std::string counted;
    for (const auto& [url, type] : findings) {
        if (shapesLinkFindings(type)) run("DELETE FROM finding_totals WHERE session=?", {session});
        if (url != counted) {
            run("UPDATE page_figures SET issues=(SELECT COUNT(*) FROM issues i WHERE i.session=page_figures.session "
                "AND i.url=page_figures.url),flagged=(SELECT COUNT(*) FROM issues i WHERE "
                "i.session=page_figures.session AND i.url=page_figures.url AND i.severity!='info') WHERE session=? "
                "AND url=?",
                {session, url});
            counted = url;
        }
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
    if (found.empty()) return std::nullopt;
    return PageMetric{storetext::number(found[0][0]), storetext::wholeNumber(found[0][1]),
                      storetext::wholeNumber(found[0][2])};
}

} // namespace talvix
