// Following a site across its saved crawls: setting the latest two side by side, and compacting
// the database after deletions once no crawl is in progress.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <utility>

namespace talvix {

void CrawlModel::compareLatest(const CrawlSession& newer, const CrawlSession& older)
{
    compareEarlier_ = std::make_pair(newer.id, older.id);
    if (session_ && session_->id == newer.id) {
        setRoute(Route::Screen::compare);
        return;
    }
    openShowing(newer, Route(Route::Screen::compare));
}

std::optional<std::string> CrawlModel::takeCompareEarlier()
{
    const auto hint = std::exchange(compareEarlier_, std::nullopt);
    if (!hint || !session_ || session_->id != hint->first) return std::nullopt;
    return hint->second;
}

void CrawlModel::compactIfOwed()
{
    if (!compactionOwed_ || !store_ || crawlInProgress()) return;
    compactionOwed_ = false;
    auto store = store_;
    inBackground(
        [store] {
            store->compact();
            store->checkpoint();
        },
                 [this](Outcome<Done> outcome) {
                     if (!outcome.ok()) setError(outcome.error());
                     refreshDatabaseSize();
                 });
}

} // namespace talvix
