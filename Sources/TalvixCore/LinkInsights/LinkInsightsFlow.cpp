#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/LinkInsights/AuthorityFlowBuilder.h"
#include "TalvixCore/LinkInsights/LinkInsights.h"
#include "TalvixCore/LinkInsights/SnapshotRead.h"

namespace talvix {

namespace {

const std::string rankQuery = "SELECT m.url,m.rank FROM page_metrics m WHERE m.session=? AND m.rank>0";
const std::string linkQuery =
    "SELECT DISTINCT source,target FROM links WHERE session=? AND kind='link' AND source!=target";

std::vector<std::pair<std::string, double>> ranks(SnapshotRead& read, const std::string& session)
{
    std::vector<std::pair<std::string, double>> ranked;
    read.each(rankQuery, {session}, [&](const std::vector<std::string>& row) {
        ranked.emplace_back(row[0], storetext::number(row[1]));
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
            if (ranked.empty()) return std::nullopt;
            AuthorityFlowBuilder builder(crawl->seed, std::move(ranked));
            read.each(linkQuery, {session},
                      [&](const std::vector<std::string>& row) { builder.addLink(row[0], row[1]); });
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
