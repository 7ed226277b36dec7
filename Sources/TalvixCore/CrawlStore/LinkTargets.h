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
        // The kind's code, or its place in `texts` when it is stored as a text.
        std::int64_t kind = 0;
        bool textKind = false;
        // The sources' bytes in `sources`.
        std::size_t from = 0, size = 0;
    };
    std::vector<std::string> texts;
    std::vector<Set> sets;
    std::string sources;
};

// Gathers the sets of `crawl` from `table` (link_rows, or a table of the same columns crawl,
// target, kind and source) in one pass, sorted by SQLite: its sorter spills to temporary files,
// so a crawl of any size needs only the packed sets in memory.
LinkTargetSets readLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const std::string& table = "link_rows");

// Appends the sets to link_target_sets, many rows to a statement.
void writeLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const LinkTargetSets& sets);

// A file whose links by target are a table of one row per link: before the schema runs, the table
// is set aside; after it, its rows are packed into link_target_sets and it is dropped.
void setAsideFormerLinkTargets(sqlite::Connection& db);
void restoreFormerLinkTargets(sqlite::Connection& db);

} // namespace talvix
