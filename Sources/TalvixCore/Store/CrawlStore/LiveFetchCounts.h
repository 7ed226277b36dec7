#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// The finished fetches and the URLs of a crawl as its live figures count them (`FetchLog`), kept
// in memory by the store's writer: read from the stored pages they take a JSON read per page and a
// walk of every page row, too slow for a running crawl's every refresh. Read from the stored pages
// once, then kept up to date by each frontier row added and each page saved for the first time;
// anything else that may change pages (statements of the store's callers, another connection's
// commit, a failed save, a deleted crawl, a page saved again) drops them until they are read
// again. Owned by the store and used under its lock.
class LiveFetchCounts {
public:
    struct Counts {
        // The fetches that got an answer (a status of 1 or more), by status code; the HTML answers
        // among them by status code too (`FetchedPage::isHTMLType`, whatever the status).
        std::map<int, std::int64_t> statuses;
        std::map<int, std::int64_t> htmlStatuses;
        std::int64_t html = 0;
        std::int64_t files = 0;
        // The answers that are HTML pages (`CrawlFigures::isHTMLPage`).
        std::int64_t htmlPages = 0;
        // The crawl's URLs, its files left out: those found, and those checked among them.
        std::int64_t urlsFound = 0;
        std::int64_t urlsChecked = 0;
        bool operator==(const Counts&) const = default;
    };

    // The counts of `crawl` on the store's own connection, read from its stored pages when they are
    // not kept or no longer hold.
    const Counts& of(sqlite::Connection& db, std::int64_t crawl);
    // The counts of `crawl` read from its stored pages as `db` sees them, kept nowhere (for a
    // connection that reads another state than the writer's).
    static Counts read(sqlite::Connection& db, std::int64_t crawl);
    // A row of `crawl` entered the frontier, found as its page row's `source` says.
    void found(sqlite::Connection& db, std::int64_t crawl, std::string_view source);
    // A row of `crawl` that had not finished before was saved with this answer.
    void saved(sqlite::Connection& db, std::int64_t crawl, std::string_view source, int status,
               std::string_view contentType);
    void drop(std::int64_t crawl);
    void forget();

private:
    struct Kept {
        Counts counts;
        // `keptcounts::othersVersion` when they were read.
        std::int64_t version = 0;
    };
    // The kept counts of `crawl` that still hold for `db`; none otherwise.
    Counts* holding(sqlite::Connection& db, std::int64_t crawl);
    static void count(Counts& counts, int status, std::string_view contentType, std::int64_t fetches);
    static bool isFile(std::string_view source);

    std::unordered_map<std::int64_t, Kept> crawls_;
};

} // namespace talvix
