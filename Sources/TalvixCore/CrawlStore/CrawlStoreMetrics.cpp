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
    db.run("DELETE FROM page_metrics WHERE session=?", {session});

    std::vector<std::string> urls;
    std::unordered_map<std::string, std::size_t> position;
    {
        auto statement = db.prepare("SELECT url FROM pages p WHERE session=? AND p.state='done' AND p.status BETWEEN "
                                    "200 AND 299 AND " +
                                        storesql::htmlTest("p"),
                                    {session});
        while (statement.step()) {
            position.emplace(statement.text(0), urls.size());
            urls.push_back(statement.text(0));
        }
    }
    if (urls.empty()) return;
    std::vector<std::vector<std::size_t>> outLinks(urls.size());
    {
        auto statement =
            db.prepare("SELECT DISTINCT source,target FROM links WHERE session=? AND kind='link'", {session});
        while (statement.step()) {
            const auto source = position.find(statement.text(0));
            if (source == position.end()) continue;
            const auto target = position.find(statement.text(1));
            if (target == position.end() || target->second == source->second) continue;
            outLinks[source->second].push_back(target->second);
        }
    }
    const auto rank = pageRank(outLinks);
    const auto [smallest, largest] = std::minmax_element(rank.begin(), rank.end());
    const double lo = std::log(*smallest);
    const double hi = std::log(*largest);
    {
        sqlite::Transaction transaction(db);
        for (std::size_t index = 0; index < urls.size(); ++index) {
            const double score = hi > lo ? 1 + 99 * (std::log(rank[index]) - lo) / (hi - lo) : 100.0;
            db.run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,rank) VALUES(?,?,?,?)",
                   {session, urls[index], storetext::decimal(score), storetext::decimal(rank[index])});
        }
        transaction.commit();
    }
    db.run("UPDATE page_metrics SET\n"
           "weight = COALESCE((SELECT json_extract(p.data,'$.bytes') FROM pages p WHERE p.session=page_metrics.session "
           "AND p.url=page_metrics.url),0)\n"
           "  + COALESCE((SELECT SUM(b) FROM (SELECT DISTINCT l.target, COALESCE(json_extract(r.data,'$.bytes'),0) b "
           "FROM links l JOIN pages r ON r.session=l.session AND r.url=l.target\n"
           "  WHERE l.session=page_metrics.session AND l.source=page_metrics.url AND l.kind IN "
           "('image','script','style'))),0),\n"
           "requests = 1 + (SELECT COUNT(DISTINCT l.target) FROM links l WHERE l.session=page_metrics.session AND "
           "l.source=page_metrics.url AND l.kind IN ('image','script','style'))\n"
           "WHERE session=?",
           {session});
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
