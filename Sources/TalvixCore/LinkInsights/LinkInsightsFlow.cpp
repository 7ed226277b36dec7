#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/LinkInsights/AuthorityFlowBuilder.h"
#include "TalvixCore/LinkInsights/LinkInsights.h"
#include "TalvixCore/LinkInsights/SnapshotRead.h"

namespace talvix {

namespace {

// The ranked pages with their address ids, and the distinct hyperlinks between addresses as ids,
// no address text read per link. A finished crawl's links by target hold each pair once without
// the anchors, a third less to read than the links themselves, which the links' key order makes
// distinct without a sort. Either way each page's targets arrive in ascending id order, so the
// flow adds up alike.
const std::string rankQuery = "SELECT a.url,m.rank,m.address FROM page_metric_rows m JOIN addresses a ON a.id=m.address "
                              "WHERE m.crawl=" +
                              storesql::crawlNamed() + " AND m.rank>0";
const std::string linkQuery = "SELECT DISTINCT source,target FROM link_rows WHERE crawl=" + storesql::crawlNamed() +
                              " AND kind=" + storesql::kindCode("link") + " AND source!=target";
const std::string storedLinkQuery = "SELECT source,target FROM link_targets WHERE crawl=" + storesql::crawlNamed() +
                                    " AND kind=" + storesql::kindCode("link") + " AND source!=target";
const std::string targetsStoredQuery = "SELECT COUNT(*) FROM target_crawls WHERE crawl=" + storesql::crawlNamed();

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
            bool stored = false;
            read.each(targetsStoredQuery, {session},
                      [&](const std::vector<std::string>& row) { stored = storetext::wholeNumber(row[0]) > 0; });
            read.eachPair(stored ? storedLinkQuery : linkQuery, {session},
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
