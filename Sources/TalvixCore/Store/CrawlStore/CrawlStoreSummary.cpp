#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredSummary.h"

namespace talvix {

namespace {

// The median response (`CrawlFigures::percentile` at 0.5) of the measured times among
// `values`, as the report and the dashboard give it.
double median(std::vector<double> values)
{
    std::erase_if(values, [](double seconds) { return !(seconds > 0); });
    std::sort(values.begin(), values.end());
    return CrawlFigures::percentile(values, 0.5);
}

} // namespace

CrawlSummary CrawlStore::summary(const std::string& session)
{
    const Operation operation(*this);
    if (auto kept = storedsummary::kept(connection(), std::to_string(crawlKey(session)))) return *std::move(kept);
    return liveSummary(session);
}

CrawlSummary CrawlStore::liveSummary(const std::string& session)
{
    auto& db = connection();
    const std::vector<std::string> arguments{std::to_string(crawlKey(session))};
    CrawlSummary summary;
    // Every page figure from one pass over the summary index instead of a query per figure.
    // Counted by small keys and named after the pass: a text per page for its status class and
    // time band cost more than the rest of the pass.
    std::map<std::string, std::int64_t> states;
    std::map<std::int64_t, std::int64_t> classes, depths;
    std::array<std::int64_t, 5> bands{};
    // Response times of the pages that answered, for their mean and median: sorting them in SQL
    // for the median cost more than the whole pass.
    std::vector<double> durations;
    {
        // The band is chosen by SQL, which compares the stored durations exactly.
        auto statement = db.prepare("SELECT state,status,indexable,depth,CASE WHEN duration<0.2 THEN 0 WHEN "
                                    "duration<0.5 THEN 1 WHEN duration<1 THEN 2 WHEN duration<2 THEN 3 ELSE 4 END,"
                                    "duration FROM page_rows WHERE crawl=?",
                                    arguments);
        bool anyPage = false;
        while (statement.step()) {
            const auto state = statement.bytes(0);
            const auto status = statement.integer(1);
            const auto depth = statement.integer(3);
            ++summary.discovered;
            if (state == "queued") ++summary.queued;
            if (state == "fetching") ++summary.fetching;
            if (state == "blocked") ++summary.blocked;
            if (state == "done" || state == "error") ++summary.crawled;
            if (status >= 400 || state == "error") ++summary.failed;
            if (status >= 200 && status <= 299) ++summary.successful;
            if (statement.integer(2) == 1) ++summary.indexable;
            summary.maxDepth = anyPage ? std::max(summary.maxDepth, depth) : depth;
            anyPage = true;
            if (status == 0)
                ++states[statement.text(0)];
            else
                ++classes[status / 100];
            ++depths[depth];
            if (status > 0) {
                ++bands[static_cast<std::size_t>(statement.integer(4))];
                durations.push_back(statement.real(5));
            }
        }
    }
    std::map<std::string, std::int64_t> statuses = states, times;
    for (const auto& [statusClass, count] : classes)
        statuses[std::to_string(statusClass) + "xx"] += count;
    static const std::array<const char*, 5> bandNames = {"<200 ms", "200\u2013500 ms", "0.5\u20131 s", "1\u20132 s",
                                                         ">2 s"};
    for (std::size_t band = 0; band < bands.size(); ++band) {
        if (bands[band] > 0) times[bandNames[band]] = bands[band];
    }
    const std::string findings = "SELECT COUNT(*) FROM " + storesql::findingsOfSets() + " WHERE ";
    summary.redirects = crawlNumber(findings + "k.type='Redirect'", session);
    summary.critical = crawlNumber(findings + "k.severity='critical'", session);
    summary.warnings = crawlNumber(findings + "k.severity='warning'", session);
    double total = 0;
    for (const auto duration : durations)
        total += duration;
    summary.average = durations.empty() ? 0 : total / static_cast<double>(durations.size());
    summary.median = median(std::move(durations));
    for (const auto& [label, count] : statuses)
        summary.statuses.push_back(Distribution{label, count});
    for (const auto& [depth, count] : depths)
        summary.depths.push_back(Distribution{depth < 0 ? "Sitemap only" : std::to_string(depth), count});
    for (const auto& [label, count] : times)
        summary.times.push_back(Distribution{label, count});
    return summary;
}

} // namespace talvix
