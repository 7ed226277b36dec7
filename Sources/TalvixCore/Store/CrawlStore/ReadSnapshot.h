#pragma once

// The store's read snapshot, declared in CrawlStore.h; only the store's own files include this.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// A read transaction on a read-only connection of its own, used by every store call of the
// thread that made it. Each call still takes the store's lock (the store's caches are shared),
// but only for its own statement: a crawl's saves wait for one statement's preparation at most.
// Write-ahead mode gives the transaction the state of the last commit before its first read and
// keeps it, whatever commits follow, so what is read in several steps neither loses nor repeats
// rows while a crawl writes. A store without a file (in memory) has no second connection: the
// snapshot then holds the store's lock for its whole life instead.
class CrawlStore::ReadSnapshot {
public:
    // `begun` runs under the store's lock once the snapshot's state is taken.
    explicit ReadSnapshot(CrawlStore& store, const std::function<void()>& begun = {});
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // This thread's store calls read `store`'s snapshot connection, and may step a statement
    // outside the store's lock: no other thread uses that connection.
    static bool active(const CrawlStore& store) { return snapshotStore_ == &store; }

    // The listing statement of `query` (columns as `listedPage` reads them) with its arguments:
    // one window of it (the query's offset and limit, which the caller bounds) for a screen, or
    // every row at once for an export on a snapshot, which would otherwise walk every row before
    // each window again.
    using Statement = std::pair<std::string, std::vector<std::string>>;
    static Statement listing(CrawlStore& store, const std::string& session, const PageQuery& query, bool windowed);

private:
    std::unique_ptr<sqlite::Connection> reader_;
    std::optional<Operation> held_;
};

} // namespace talvix
