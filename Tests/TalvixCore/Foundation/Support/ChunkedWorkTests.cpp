/*
 * Checks how chunked work splits a count of items into numbered ranges: they adjoin in order,
 * visit each item once, and a failing range reaches the caller as an exception only after the
 * others have run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"

namespace talvix {
namespace {

TEST(ChunkedWorkTest, RangesCoverEveryItemOnceInOrder)
{
    for (const std::size_t count : {0UL, 1UL, 2047UL, 5000UL, 100'003UL}) {
        SCOPED_TRACE(count);
        std::vector<int> visits(count, 0);
        std::vector<std::pair<std::size_t, std::size_t>> ranges(chunked::rangeCount(count));
        // Each call writes only its own slot of ranges and the items of its own range, so the
        // callback needs no lock even where ranges run at the same time.
        chunked::forEachRange(count, [&](std::size_t range, std::size_t begin, std::size_t end) {
            ranges[range] = {begin, end};
            for (auto index = begin; index < end; ++index)
                ++visits[index];
        });
        EXPECT_TRUE(std::all_of(visits.begin(), visits.end(), [](int seen) { return seen == 1; }));
        // Starts at the second range, so a count that gives no range or just one skips the
        // comparison.
        for (std::size_t range = 1; range < ranges.size(); ++range)
            EXPECT_EQ(ranges[range].first, ranges[range - 1].second);
    }
}

TEST(ChunkedWorkTest, AFailureInAnyRangeIsRethrownAfterAllEnded)
{
    std::atomic<int> ended{0};
    EXPECT_THROW(chunked::forRanges(100'000,
                                    [&](std::size_t, std::size_t end) {
                                        // Counted before the throw, so the failing range is in the
                                        // total too and it can equal rangeCount.
                                        ++ended;
                                        if (end == 100'000) throw std::runtime_error("last range failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), static_cast<int>(chunked::rangeCount(100'000)));
}

} // namespace
} // namespace talvix
