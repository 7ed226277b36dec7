#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/LinkInsights/AuthorityFlowBuilder.h"
#include "TalvixCore/LinkInsights/LinkInsights.h"
#include "TalvixCore/LinkInsights/SnapshotRead.h"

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

} // namespace

AuthorityFlow LinkInsights::authorityFlow(const std::string& session, std::int64_t limit)
{
    const auto crawl = store_.session(session);
    if (!crawl) return {};
    auto flow = [&]() -> std::optional<AuthorityFlow> {
        SnapshotRead read(store_);
        return read.run([&]() -> std::optional<AuthorityFlow> {
            auto ranked = ranks(read, session);
            if (ranked.pages.empty()) return std::nullopt;
            AuthorityFlowBuilder builder(crawl->seed, std::move(ranked.pages));
            builder.identify(ranked.ids);
            read.eachPair(linkQuery, {session},
                          [&](std::int64_t source, std::int64_t target) { builder.addLink(source, target); });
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
