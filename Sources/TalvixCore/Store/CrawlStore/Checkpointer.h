#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "TalvixCore/Store/CrawlStore/LogGrowth.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::sqlite {

// Copies committed pages from the write-ahead log into the database file on a thread and a
// connection of its own, so commits no longer wait for that copy and its two syncs. The copy runs
// beside the writer, pass after pass while each pass still finds much that is new; only the short
// rest runs while the writer is held off (`exclusive`), because the log only starts over once
// every committed page has been copied.
class Checkpointer {
public:
    // `exclusive` runs its argument while no other statement can reach the database.
    using Exclusive = std::function<void(const std::function<void()>&)>;

    // Log size, in pages, from which a copy is started. A long log makes copies rarer, and each
    // copy's syncs are paid once for more pages.
    static constexpr int defaultThreshold = 65536;
    // New pages a pass beside the writer must still find for another to be worth it before the
    // exclusive one; at most `maxSharedPasses` of them, so a writer faster than the copy cannot
    // keep the log from starting over.
    static constexpr int shortRest = 1024;
    static constexpr int maxSharedPasses = 8;

    Checkpointer(const std::string& path, Exclusive exclusive, int threshold = defaultThreshold);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Told after every commit with the log's size in pages; cheap, and called under the writer's
    // lock only (it keeps the log's growth without a lock of its own).
    void committed(int frames);

private:
    void loop(std::stop_token stop);
    // Answers whether holding the writer off now would copy only a short rest.
    bool copyBesideTheWriter(const std::stop_token& stop);

    Connection connection_;
    Exclusive exclusive_;
    int threshold_;
    int shortRest_;
    LogGrowth wakes_;
    std::atomic<int> logPages_{0};
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool wanted_ = false;
    std::jthread thread_; // last: it starts once everything it uses exists
};

} // namespace talvix::sqlite
