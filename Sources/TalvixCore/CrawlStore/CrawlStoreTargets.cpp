#include <algorithm>
#include <cstdint>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/LinkTargets.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"

namespace talvix {

bool CrawlStore::targetsStored(std::int64_t crawl)
{
    auto statement = connection().prepare("SELECT COUNT(*) FROM target_crawls WHERE crawl=?", {std::to_string(crawl)});
    return statement.step() && statement.integer(0) > 0;
}

void CrawlStore::storeLinkTargets(std::int64_t crawl, std::optional<LinkTargetBand> first)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    if (targetsStored(crawl)) return;
    const std::string key = std::to_string(crawl);
    const auto [low, last] = addressRange(db, crawl);
    sqlite::Transaction transaction(db);
    db.run("DELETE FROM link_targets WHERE crawl=?", {key});
    // Most crawls fit one band, sorted in memory; a larger one is read again for each band of
    // targets, each band half the size of one that did not fit.
    std::int64_t from = low;
    std::int64_t span = last - low + 1;
    while (from <= last) {
        const std::int64_t to = std::min(last, from + span - 1);
        // One target's inbound links are never split, however many.
        auto band = first && first->low == from && first->high == to
                        ? std::move(*first)
                        : readLinkTargetBand(db, crawl, from, to, to > from ? targetsPerBand : SIZE_MAX);
        first.reset();
        if (!band.complete && to > from) {
            span = std::max<std::int64_t>(1, (to - from + 1) / 2);
            continue;
        }
        writeLinkTargetBand(db, crawl, band);
        from = to + 1;
    }
    db.run("INSERT INTO target_crawls VALUES(?)", {key});
    transaction.commit();
}

} // namespace talvix
