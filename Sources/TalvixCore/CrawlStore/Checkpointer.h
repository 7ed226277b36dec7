#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix::sqlite {

// Copies committed pages from the write-ahead log into the database file on a thread and a
// connection of its own, so commits no longer wait for that copy and its two syncs. Most of the
// copy runs beside the writer; the last stretch runs while the writer is held off (`exclusive`),
// because the log only starts over once every committed page has been copied.
class Checkpointer {
public:
    // `exclusive` runs its argument while no other statement can reach the database.
    using Exclusive = std::function<void(const std::function<void()>&)>;

    // Log size, in pages, from which a copy is started.
    static constexpr int defaultThreshold = 16384;

    Checkpointer(const std::string& path, Exclusive exclusive, int threshold = defaultThreshold);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Told after every commit with the log's size in pages; cheap, safe under the writer's lock.
    void committed(int frames);

private:
    void loop(std::stop_token stop);

    Connection connection_;
    Exclusive exclusive_;
    int threshold_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool wanted_ = false;
    std::jthread thread_; // last: it starts once everything it uses exists
};

} // namespace talvix::sqlite
