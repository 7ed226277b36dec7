/*
 * Finds candidate pairs of similar fingerprints without comparing each with every other: positions
 * that share one of four 16-bit bands land in the same bucket, and the pairs within a bucket are
 * visited. Fingerprints that differ in at most three bits share at least one band.
 */
#include "TalvixCore/ThinContent/FingerprintBands.h"

#include <algorithm>
#include <unordered_map>

namespace talvix {

void forEachBandPair(const std::vector<std::uint64_t>& fingerprints,
                     const std::function<void(std::size_t, std::size_t)>& visit, std::size_t maxBucket)
{
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> buckets;
    for (std::size_t position = 0; position < fingerprints.size(); ++position) {
        for (std::uint32_t band = 0; band < 4; ++band) {
            const auto value = static_cast<std::uint32_t>((fingerprints[position] >> (16 * band)) & 0xFFFF);
            // The band number is part of the key, so equal values in different bands stay apart:
            // value 5 in band 1 gets key 65541.
            buckets[band * 65536 + value].push_back(position);
        }
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(buckets.size());
    // A bucket of n members costs n(n-1)/2 visits, so one larger than `maxBucket` is skipped
    // whole.
    for (const auto& [key, members] : buckets)
        if (members.size() >= 2 && members.size() <= maxBucket) keys.push_back(key);
    std::sort(keys.begin(), keys.end()); // a fixed visiting order keeps callers reproducible
    for (const auto key : keys) {
        const auto& members = buckets[key];
        // Positions were added in ascending order, so the first argument is the smaller. A pair
        // sharing several bands is visited once for each of them.
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j)
                visit(members[i], members[j]);
    }
}

} // namespace talvix
