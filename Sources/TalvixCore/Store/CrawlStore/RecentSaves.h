#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace talvix {

// The newest page saves of this store, each with its crawl and page (`CrawlStore::SavedPage::sequence`
// orders them), so that a reader who last looked at the crawl as of one save can ask which pages
// were saved since instead of reading all of them again: a live screen asks once a second. Only
// the newest `kept` saves are kept, a minute of a fast crawl, so that the memory stays flat
// however large the crawl. Owned by the store and used under its lock.
class RecentSaves {
public:
    static constexpr std::size_t kept = 1 << 16;

    // Save `sequence` (greater than any before) wrote page `address` of `crawl`.
    void saved(std::int64_t crawl, std::int64_t address, std::uint64_t sequence);
    // The pages of `crawl` written by the saves after `after`, each once, in no order; none when
    // some of those saves are no longer kept.
    std::optional<std::vector<std::int64_t>> since(std::int64_t crawl, std::uint64_t after) const;

private:
    struct Save {
        std::uint64_t sequence = 0;
        std::int64_t crawl = 0;
        std::int64_t address = 0;
    };
    std::deque<Save> saves_;
    // The newest save no longer kept.
    std::uint64_t dropped_ = 0;
};

} // namespace talvix
