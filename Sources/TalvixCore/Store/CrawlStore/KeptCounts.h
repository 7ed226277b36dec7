#pragma once

#include <cstdint>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::keptcounts {

// The counts a store's writer keeps per crawl hold until another connection commits: each kept
// entry carries the file's data version for other connections (`Connection::dataStamp`) as of
// when it was read or last brought up to date.
inline std::int64_t othersVersion(sqlite::Connection& db)
{
    return db.dataStamp().second;
}

// Whether `crawls` (by crawl key, entries with a `version`) keeps counts of `crawl` that still
// hold for `db`; counts that no longer hold are forgotten.
template <typename ByCrawl> bool holds(ByCrawl& crawls, sqlite::Connection& db, std::int64_t crawl)
{
    const auto found = crawls.find(crawl);
    if (found == crawls.end()) return false;
    if (found->second.version == othersVersion(db)) return true;
    crawls.erase(found);
    return false;
}

} // namespace talvix::keptcounts
