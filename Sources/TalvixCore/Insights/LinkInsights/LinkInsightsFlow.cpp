#include <algorithm>
#include <exception>
#include <thread>

#include "TalvixCore/Insights/LinkInsights/AuthorityFlowBuilder.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/LinkInsights/SnapshotRead.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// The ranked pages with their address ids, and the distinct hyperlinks between addresses as ids:
// the links table's own key order (source, target) makes them distinct without a sort, and no
// address text is read per link.
const std::string rankQuery = "SELECT a.url,m.rank,m.address FROM page_metric_rows m JOIN addresses a ON a.id=m.address "
                              "WHERE m.crawl=" +
                              storesql::crawlNamed() + " AND m.rank>0";
const std::string linkQuery = "SELECT DISTINCT source,target FROM link_rows WHERE crawl=" + storesql::crawlNamed() +
                              " AND kind=" + storesql::kindCode("link") + " AND source!=target";

struct Ranked {
    std::vector<std::pair<std::string, double>> pages;
    std::vector<std::int64_t> ids;
};

Ranked ranks(SnapshotRead& read, const std::string& session)
{
    Ranked ranked;
    read.each(rankQuery, {session}, [&](const std::vector<std::string>& row) {
        ranked.pages.emplace_back(row[0], storetext::number(row[1]));
        ranked.ids.push_back(storetext::wholeNumber(row[2]));
    });
    return ranked;
}

// The distinct links from the ranked pages, read in runs of their address ids side by side, one
// run per read: the millions of link rows are most of the flow's time. A page's links all fall in
// one run and come in key order, so the builder sees each page's links as one read gives them.
void addLinks(std::vector<std::unique_ptr<SnapshotRead>>& reads, const std::string& session,
              const std::vector<std::int64_t>& ids, AuthorityFlowBuilder& builder)
{
    // Not a structured binding: the readers below use it, and clang before 16 cannot capture one.
    const auto range = std::minmax_element(ids.begin(), ids.end());
    const auto lowest = range.first;
    const auto span = *range.second - *lowest + 1;
    const auto runs = static_cast<std::int64_t>(reads.size());
    const auto add = [&builder](std::int64_t source, std::int64_t target) { builder.addLink(source, target); };
    if (runs == 1) {
        reads.front()->eachPair(linkQuery, {session}, add);
        return;
    }
    const std::string inRun = linkQuery + " AND source BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER)";
    std::vector<std::exception_ptr> failures(reads.size());
    {
        std::vector<std::jthread> readers;
        for (std::int64_t run = 0; run < runs; ++run)
            readers.emplace_back([&, run] {
                const auto first = *lowest + span * run / runs;
                const auto last = *lowest + span * (run + 1) / runs - 1;
                try {
                    reads[static_cast<std::size_t>(run)]->eachPair(
                        inRun, {session, std::to_string(first), std::to_string(last)}, add);
                } catch (...) {
                    failures[static_cast<std::size_t>(run)] = std::current_exception();
                }
            });
    }
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

std::size_t linkRuns() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4); }

// The crawl's tree as its map is built, from its map rows as `read` sees them: read on the
// snapshot's connection, the scan of every row holds no store call of a running crawl back.
SiteGraph treeOf(SnapshotRead& read, const std::string& session, const std::string& seed)
{
    bool narrow = false;
    read.each(storesql::mapRowsKept(storesql::crawlNamed()), {session},
              [&](const std::vector<std::string>& row) { narrow = row[0] == "1"; });
    std::vector<CrawlStore::MapRow> rows;
    read.each(storesql::mapRowsQuery(storesql::crawlNamed(), narrow), {session},
              [&](const std::vector<std::string>& row) {
                  rows.push_back({.url = row[0],
                                  .parent = row[1].empty() ? std::nullopt : std::optional<std::string>(row[1]),
                                  .state = row[2],
                                  .status = storetext::wholeNumber(row[3]),
                                  .duration = storetext::number(row[4]),
                                  .issues = storetext::wholeNumber(row[5]),
                                  .isResource = row[6] == "1",
                                  .htmlPage = row[7] == "1"});
              });
    return siteGraph(rows, seed);
}

} // namespace

AuthorityFlow LinkInsights::authorityFlow(const std::string& session, const SiteGraph& sections, std::int64_t limit)
{
    return flowOf(session, &sections, limit);
}

AuthorityFlow LinkInsights::authorityFlow(const std::string& session, std::int64_t limit)
{
    return flowOf(session, nullptr, limit);
}

AuthorityFlow LinkInsights::flowOf(const std::string& session, const SiteGraph* given, std::int64_t limit)
{
    const auto crawl = store_.session(session);
    if (!crawl) return {};
    auto flow = [&]() -> std::optional<AuthorityFlow> {
        auto reads = SnapshotRead::together(store_, linkRuns());
        return reads.front()->run([&]() -> std::optional<AuthorityFlow> {
            auto ranked = ranks(*reads.front(), session);
            if (ranked.pages.empty()) return std::nullopt;
            // The map's own tree names the sections, so that both say the same of a start that
            // redirects.
            std::optional<SiteGraph> read;
            if (!given) read = treeOf(*reads.front(), session, crawl->seed);
            AuthorityFlowBuilder builder(given ? *given : *read, crawl->seed, std::move(ranked.pages));
            builder.identify(ranked.ids);
            addLinks(reads, session, ranked.ids, builder);
            return builder.build(limit);
        });
    };
    if (auto found = flow()) return std::move(*found);
    // No rank stored yet: the metrics are computed once, and a fresh read sees them.
    store_.computeMetrics(session);
    if (auto found = flow()) return std::move(*found);
    return {};
}

} // namespace talvix
