#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// A crawl's links by target as the rows of link_target_sets, in their key order: one per target
// and kind, with the sources of its links, each once, packed (see LinkSources.h). Only reads: a
// connection of its own can gather them while the finishing rules write.
struct LinkTargetSets {
    struct Set {
        std::int64_t target = 0;
        // The kind as its place among `kinds` (the stored values in key order).
        std::size_t place = 0;
        // The sources' bytes in `sources`, and the last source.
        std::size_t from = 0, size = 0;
        std::int64_t last = 0;
    };
    std::vector<std::string> kinds;
    std::vector<Set> sets;
    std::string sources;
};

// Links sorted in memory at a time, 16 bytes each.
inline constexpr std::size_t linksPerChunk = 8'000'000;

// Gathers the sets of `crawl` from `table` (link_rows, or a table of the same columns crawl,
// target, kind and source) in one pass in the order `order`, which must give each target and
// kind's sources ascending. The links are sorted a chunk at a time and each chunk's sets are
// joined to those before, so memory holds one chunk and the packed sets however large the crawl.
LinkTargetSets readLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const std::string& table = "link_rows",
                                  const std::string& order = "source", std::size_t chunk = linksPerChunk);

// Appends the sets to link_target_sets, many rows to a statement.
void writeLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const LinkTargetSets& sets);

// A file whose links by target are a table of one row per link: before the schema runs, the table
// is set aside; after it, its rows are packed into link_target_sets and it is dropped.
void setAsideFormerLinkTargets(sqlite::Connection& db);
void restoreFormerLinkTargets(sqlite::Connection& db);

} // namespace talvix
