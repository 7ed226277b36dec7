#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::bench {

// The longest a trivial store call waited while `work` ran, in milliseconds: what a crawl's page
// save waits for the store's lock (the save's own commit aside). The calls are `pause` apart.
template <typename Work>
double longestStoreWaitDuring(CrawlStore& store, Work work,
                              std::chrono::microseconds pause = std::chrono::milliseconds(1))
{
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> done{false};
    double longest = 0;
    std::jthread prober([&] {
        while (!done) {
            const auto start = Clock::now();
            store.number("SELECT 1");
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(pause);
        }
    });
    work();
    done = true;
    prober.join();
    return longest;
}

} // namespace talvix::bench
