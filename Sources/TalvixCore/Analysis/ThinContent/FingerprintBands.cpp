#include "TalvixCore/Analysis/ThinContent/FingerprintBands.h"

#include <algorithm>

namespace talvix {

void forEachBandPair(const std::vector<std::uint64_t>& fingerprints,
                     const std::function<void(std::size_t, std::size_t)>& visit, std::size_t maxBucket)
{
    // One sorted array of (bucket key, position) entries instead of a map of member lists: a
    // crawl's fingerprints fill hundreds of thousands of buckets, nearly all of one member, and
    // allocating a list for each cost more than the search. Sorting the packed entries orders the
    // buckets by key and each bucket's members by position. Positions fit in 32 bits: a crawl's
    // pages are far fewer.
    std::vector<std::uint64_t> entries;
    entries.reserve(4 * fingerprints.size());
    for (std::size_t position = 0; position < fingerprints.size(); ++position) {
        for (std::uint64_t band = 0; band < 4; ++band) {
            const auto value = (fingerprints[position] >> (16 * band)) & 0xFFFF;
            entries.push_back((band * 65536 + value) << 32 | position);
        }
    }
    std::sort(entries.begin(), entries.end());
    for (std::size_t first = 0; first < entries.size();) {
        auto end = first + 1;
        while (end < entries.size() && entries[end] >> 32 == entries[first] >> 32)
            ++end;
        if (end - first >= 2 && end - first <= maxBucket) {
            for (auto i = first; i < end; ++i)
                for (auto j = i + 1; j < end; ++j)
                    visit(entries[i] & 0xFFFFFFFF, entries[j] & 0xFFFFFFFF);
        }
        first = end;
    }
}

} // namespace talvix
