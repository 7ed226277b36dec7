#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/CrawlStore/SitemapFile.h"

namespace talvix {

namespace sqlite {
class Connection;
class GroupCommit;
} // namespace sqlite

// The crawl database: one SQLite file in write-ahead mode behind one connection. The store is a
// serialised object: every public operation takes the store's lock and runs whole, one at a time,
// from any thread, so no statement of another caller lands between the statements of one
// operation. Operations may call each other (the lock is re-entrant). Every value crosses the
// connection as text: arguments are bound as text, results are read as text (NULL as "").
// Failures are TalvixError::database with SQLite's message ("Database closed" without a
// connection).
class CrawlStore {
public:
    // Opens or creates the database at `path` (":memory:" for one that lives only as long as the
    // store), creating the missing folders of the path, then runs the schema and the column
    // repairs. Folder errors pass through unchanged; a failed open throws
    // TalvixError::database("Cannot open crawl database."), a failed schema SQLite's message.
    explicit CrawlStore(const std::string& path);
    ~CrawlStore();
    CrawlStore(const CrawlStore&) = delete;
    CrawlStore& operator=(const CrawlStore&) = delete;

    // ---- Statement primitives (public: report builders and the engine run their SQL here) ----
    // Each call is one store operation under the lock. Compiled statements are cached by their
    // text and reused, so pass user values only as arguments, never inside `sql`.

    // Runs one statement to its end.
    void run(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Runs one query to its end and returns every row as its column texts.
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Streams the rows of one query to `visit` until it answers false; for results too large to
    // hold. `visit` runs under the store's lock: it must not wait for another thread's store call.
    void forEachRow(const std::string& sql, const std::vector<std::string>& arguments,
                    const std::function<bool(const std::vector<std::string>&)>& visit);
    // The first column of the first row as a decimal integer; 0 for no row, NULL or any text that
    // is not a plain integer.
    std::int64_t number(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Rows changed by the last INSERT, UPDATE or DELETE. Meaningful only inside `serialized`,
    // together with the statement it follows.
    std::int64_t changes();

    // Runs `work` as one store operation: store calls made inside it (on this thread) see no
    // statement of any other caller in between. Keep it short: every other caller waits.
    template <typename Work> decltype(auto) serialized(Work&& work)
    {
        const Operation operation(*this);
        return std::forward<Work>(work)();
    }

    // ---- Sitemap tables ----

    // Stores (or replaces) the outcome of reading one sitemap; a replaced row moves to the end of
    // the reading order.
    void saveSitemapFile(const std::string& session, const SitemapFile& file);
    // Stores the (location, lastmod) entries of one URL-set sitemap in one transaction: all or
    // none. A location listed twice keeps its first lastmod.
    void saveSitemapEntries(const std::string& session, const std::string& sitemap,
                            const std::vector<std::pair<std::string, std::string>>& entries);
    // The session's sitemap files in the order they were last saved.
    std::vector<SitemapFile> sitemapFiles(const std::string& session);

private:
    // The lock of one store operation. The outermost operation of a thread first commits pages
    // that are waiting for a shared commit, so every operation sees them and may open its own
    // transaction.
    class Operation {
    public:
        explicit Operation(CrawlStore& store);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        CrawlStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
    };

    sqlite::Connection& connection();

    std::recursive_mutex mutex_;
    int depth_ = 0;
    std::unique_ptr<sqlite::Connection> db_;
    std::unique_ptr<sqlite::GroupCommit> group_;
};

} // namespace talvix
