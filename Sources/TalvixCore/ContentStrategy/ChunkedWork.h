#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

// Independent per-page work of the content-strategy analysis spread over a few threads: a crawl
// of a hundred thousand pages parses that many titles, addresses and breadcrumb blocks.
namespace talvix::chunked {

// How many consecutive ranges `forEachRange` cuts `count` items into: one per thread, up to
// eight, and one for a count too small to be worth a thread.
inline std::size_t rangeCount(std::size_t count)
{
    constexpr std::size_t smallest = 2048;
    constexpr std::size_t mostThreads = 8;
    return std::min({mostThreads, std::max<std::size_t>(1, std::thread::hardware_concurrency()),
                     std::max<std::size_t>(1, count / smallest)});
}

// Runs `work(range, begin, end)` for the ranges of `rangeCount(count)` that together cover
// [0, count), in order, at the same time on threads of their own (one range runs on the calling
// thread). `work` must only write to what belongs to its range. Rethrows the first failure once
// every range has ended.
template <typename Work> void forEachRange(std::size_t count, Work work)
{
    const auto ranges = rangeCount(count);
    if (ranges <= 1) {
        work(std::size_t{0}, std::size_t{0}, count);
        return;
    }
    std::vector<std::exception_ptr> failures(ranges);
    {
        std::vector<std::jthread> running;
        for (std::size_t range = 0; range < ranges; ++range) {
            running.emplace_back([&, range] {
                try {
                    work(range, count * range / ranges, count * (range + 1) / ranges);
                } catch (...) {
                    failures[range] = std::current_exception();
                }
            });
        }
    }
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

// The same for work that needs only its range's bounds.
template <typename Work> void forRanges(std::size_t count, Work work)
{
    forEachRange(count, [&](std::size_t, std::size_t begin, std::size_t end) { work(begin, end); });
}

} // namespace talvix::chunked
