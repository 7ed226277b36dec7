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

// Runs `work(task)` for every task of [0, tasks) at the same time, each on a thread of its own (a
// single task on the calling thread): for a few large tasks, such as the shards of one table.
// Rethrows the first failure once every task has ended.
template <typename Work> void forEachTask(std::size_t tasks, Work work)
{
    if (tasks <= 1) {
        if (tasks == 1) work(std::size_t{0});
        return;
    }
    std::vector<std::exception_ptr> failures(tasks);
    {
        std::vector<std::jthread> running;
        for (std::size_t task = 0; task < tasks; ++task) {
            running.emplace_back([&, task] {
                try {
                    work(task);
                } catch (...) {
                    failures[task] = std::current_exception();
                }
            });
        }
    }
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

// Runs `work(range, begin, end)` for the ranges of `rangeCount(count)` that together cover
// [0, count), in order, each as a task of `forEachTask`. `work` must only write to what belongs
// to its range.
template <typename Work> void forEachRange(std::size_t count, Work work)
{
    const auto ranges = rangeCount(count);
    forEachTask(ranges, [&](std::size_t range) { work(range, count * range / ranges, count * (range + 1) / ranges); });
}

// The same for work that needs only its range's bounds.
template <typename Work> void forRanges(std::size_t count, Work work)
{
    forEachRange(count, [&](std::size_t, std::size_t begin, std::size_t end) { work(begin, end); });
}

} // namespace talvix::chunked
