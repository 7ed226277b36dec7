/*
 * Queues saves in sequence order and remembers the sequence of the last one it dropped, which
 * tells since() whether its answer would be complete.
 */
#include "TalvixCore/Store/CrawlStore/RecentSaves.h"

#include <algorithm>

namespace talvix {

void RecentSaves::saved(std::int64_t crawl, std::int64_t address, std::uint64_t sequence)
{
    saves_.push_back({sequence, crawl, address});
    if (saves_.size() <= kept) return;
    // With room for 65536 saves, the 65537th pushes out the first.
    dropped_ = saves_.front().sequence;
    saves_.pop_front();
}

std::optional<std::vector<std::int64_t>> RecentSaves::since(std::int64_t crawl, std::uint64_t after) const
{
    // If save 5 was the last dropped, a reader at 5 misses nothing, but one at 4 would miss save
    // 5.
    if (after < dropped_) return std::nullopt;
    // The binary search relies on sequences that only grow.
    const auto first =
        std::upper_bound(saves_.begin(), saves_.end(), after,
                         [](std::uint64_t sequence, const Save& save) { return sequence < save.sequence; });
    std::vector<std::int64_t> pages;
    for (auto save = first; save != saves_.end(); ++save)
        if (save->crawl == crawl) pages.push_back(save->address);
    // A page saved again comes once.
    std::sort(pages.begin(), pages.end());
    // unique() only removes neighbours, hence the sort before it.
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

} // namespace talvix
