#pragma once

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::bench {

// Asks a store for one session row every `interval`, on a thread of its own, and keeps when each
// question was asked and how long its answer took: how long the store kept other callers waiting.
class StoreProbe {
public:
    using Clock = std::chrono::steady_clock;
    struct Wait {
        Clock::time_point asked;
        double milliseconds = 0;
    };

    StoreProbe(CrawlStore& store, std::string session, std::chrono::milliseconds interval)
        : thread_([this, &store, session = std::move(session), interval](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(interval);
                  const auto asked = Clock::now();
                  store.session(session);
                  const Wait wait{asked, std::chrono::duration<double, std::milli>(Clock::now() - asked).count()};
                  const std::lock_guard lock(mutex_);
                  waits_.push_back(wait);
              }
          })
    {
    }

    // Stops asking; the waits, in the order asked.
    std::vector<Wait> stop()
    {
        thread_.request_stop();
        thread_.join();
        const std::lock_guard lock(mutex_);
        return waits_;
    }

    // The longest wait that ran at some time between `from` and `to`.
    double longestBetween(Clock::time_point from, Clock::time_point to)
    {
        const std::lock_guard lock(mutex_);
        double longest = 0;
        for (const auto& wait : waits_) {
            const auto answered = wait.asked + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double, std::milli>(wait.milliseconds));
            if (wait.asked <= to && answered >= from) longest = std::max(longest, wait.milliseconds);
        }
        return longest;
    }

private:
    std::mutex mutex_;
    std::vector<Wait> waits_;
    std::jthread thread_;
};

} // namespace talvix::bench
