#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// A crawl's links as (target, kind, source), each once, sorted in the key order of the
// link_targets table, for one band of target ids. Only reads: a connection of its own can sort
// them while the finishing rules write.
struct LinkTargetBand {
    // Packed so that sorting the values sorts them by target, kind and source: the kind as its
    // place among `kinds` (the stored values in key order), the source below it.
    struct Entry {
        std::uint64_t target = 0;
        std::uint64_t kindAndSource = 0;
        auto operator<=>(const Entry&) const = default;
    };
    static constexpr int sourceBits = 48;

    std::vector<std::string> kinds;
    std::vector<Entry> entries;
    std::int64_t low = 0, high = -1;
    // False when the band held more than the entries asked for: it was not read to its end.
    bool complete = true;
};

// The crawl's address ids, first and last; last < first for a crawl without addresses.
std::pair<std::int64_t, std::int64_t> addressRange(sqlite::Connection& db, std::int64_t crawl);

// The band [low, high] of target ids, of at most `capacity` entries (a band that holds more comes
// back incomplete), sorted.
LinkTargetBand readLinkTargetBand(sqlite::Connection& db, std::int64_t crawl, std::int64_t low, std::int64_t high,
                                  std::size_t capacity);

// Appends the band's entries to link_targets, many rows to a statement.
void writeLinkTargetBand(sqlite::Connection& db, std::int64_t crawl, const LinkTargetBand& band);

} // namespace talvix
