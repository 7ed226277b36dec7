#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace talvix {

// The near-duplicate search over 64-bit text fingerprints: each fingerprint sits in four buckets,
// one per 16-bit band value, and only members of one bucket are compared. Two fingerprints at
// most 3 bits apart agree in at least one band, so every such pair meets unless each band they
// share is a bucket of more than `maxBucket` members, which is skipped to bound the work.
//
// Visits every pair (earlier position first) of every bucket of 2 to `maxBucket` members, buckets
// in ascending key order (band × 65,536 + value), pairs in position order. A pair that shares
// several bands is visited once per shared bucket.
void forEachBandPair(const std::vector<std::uint64_t>& fingerprints,
                     const std::function<void(std::size_t earlier, std::size_t later)>& visit,
                     std::size_t maxBucket = 400);

} // namespace talvix
