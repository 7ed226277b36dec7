#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/History/ScanTrend.h"

namespace talvix {

class CrawlStore;

// The history figures of a project's saved crawls, run as read-only operations of the crawl
// store: each call is one serialised store operation, so other store work may run between two
// calls but never inside one. Failures are the store's TalvixError::database, passed on
// unchanged; a cell that is not a number reads as 0. Nothing here writes.
class CrawlTrends {
public:
    explicit CrawlTrends(CrawlStore& store) : store_(store) {}

    // The figures of the stored crawl `session` (its id, start and state are copied).
    ScanTrend trend(const CrawlSession& session);

    // The figures of `sessions`, in their order, read side by side a few crawls at a time (one store
    // operation). A crawl whose figures cannot be read is left out, without a message.
    std::vector<ScanTrend> trends(const std::vector<CrawlSession>& sessions);

    // Every critical or warning finding type of the crawls `ids` (oldest first) with its count in
    // each: critical types first, then the larger change between the first and the last id, then
    // the larger count in the last id, then by type. Nothing partial on a failure.
    std::vector<IssueTrend> issueTrends(const std::vector<std::string>& ids);

private:
    CrawlStore& store_;
};

} // namespace talvix
