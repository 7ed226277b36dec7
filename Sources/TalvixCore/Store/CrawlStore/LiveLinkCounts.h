#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// The hyperlink counts of unfinished crawls, kept in memory by the store's writer: for each
// target, the distinct pages linking to it (as `COUNT(DISTINCT source)` over its link rows of kind
// 1 gives it), and for each source, the distinct pages it links to. A crawl without links by
// target would otherwise group all of its links for every page list window, and count every
// page's links again for a sort by outgoing links: every sort and every scroll of the pages list
// during a crawl. Counts are read from the links once, then kept up to date by each saved page; anything
// else that may change links (statements of the store's callers, another connection's commit, a
// failed save, a deleted crawl) drops them until they are read again. Owned by the store and
// used under its lock.
class LiveLinkCounts {
public:
    // Starts keeping the counts of `crawl`, from its stored links (none for a crawl without any).
    void read(sqlite::Connection& db, std::int64_t crawl);
    // Keeps the counts of `crawl` from now on when it has no links yet: its saves then keep them
    // from the first, at no cost of reading.
    void startIfEmpty(sqlite::Connection& db, std::int64_t crawl);
    // Whether the counts of `crawl` are kept and still hold for `db` (no other connection has
    // committed since they were read or last updated).
    bool holds(sqlite::Connection& db, std::int64_t crawl);

    // The page `source` of `crawl` was saved with hyperlinks to `targets` (in any order, repeats
    // allowed). A source saved before drops the counts: its links may repeat earlier ones.
    void saved(sqlite::Connection& db, std::int64_t crawl, std::int64_t source, std::vector<std::int64_t> targets);
    // Stops keeping the counts of `crawl` (its links are now counted by target).
    void drop(std::int64_t crawl);
    void forget();

    // The distinct pages of `crawl` linking to `target`, and those `source` links to; 0 for an
    // address without such links, or counts not kept.
    std::int64_t sources(std::int64_t crawl, std::int64_t target) const;
    std::int64_t targets(std::int64_t crawl, std::int64_t source) const;

    // Defines the SQL functions live_inbound(crawl, target) and live_outbound(crawl, source) on
    // `db`, answering `sources` and `targets`.
    void defineOn(sqlite::Connection& db);

private:
    // By address id less `base` (a crawl's ids are one run of the file's ids, handed out as it
    // finds addresses): eight bytes and a bit an address, a few megabytes for a million pages.
    struct Counts {
        std::int64_t base = 0;
        std::vector<std::uint32_t> targets; // distinct linking pages
        std::vector<std::uint32_t> sources; // distinct pages linked to; 0 for a source not counted
        std::vector<bool> counted;          // sources whose hyperlinks are counted
        std::int64_t version = 0;           // `keptcounts::othersVersion` when last brought up to date
        // The slot of `id`, made when missing.
        std::size_t slot(std::int64_t id);
        std::int64_t at(const std::vector<std::uint32_t>& counts, std::int64_t id) const;
    };
    std::int64_t kept(std::int64_t crawl, std::int64_t id, std::vector<std::uint32_t> Counts::*counts) const;

    std::unordered_map<std::int64_t, Counts> crawls_;
};

} // namespace talvix
