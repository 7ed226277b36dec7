#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::sqlite {

// Lets the writes of pages that arrive together share one commit. Each page writes inside its
// own savepoint of the shared transaction (so one page's failure undoes only that page), and no
// page is reported saved before the commit that holds it has succeeded. Every member is used
// with the store's lock held.
class GroupCommit {
public:
    using Clock = std::chrono::steady_clock;

    struct Batch {
        bool done = false;
        std::optional<std::string> failure; // the commit's error, shared by every page in it
        std::size_t pages = 0;
        Clock::time_point due; // when the batch is old enough to commit whoever still comes
    };

    // Pages per commit at most, and the longest a batch stays open: together they bound how long
    // the first page of a batch waits to be reported saved.
    static constexpr std::size_t batchLimit = 256;
    static constexpr std::chrono::milliseconds batchAge{100};

    explicit GroupCommit(Connection& connection) : connection_(connection) {}

    // The open batch, beginning its transaction ("BEGIN IMMEDIATE") when there is none.
    std::shared_ptr<Batch> join();
    bool isOpen() const { return batch_ != nullptr; }
    // Whether the page that just wrote should commit at once: no crawl worker waits (so no page is
    // about to join), or the batch is full or old enough.
    bool shouldCommit(int contenders) const;
    // Commits the open batch (when there is one) and wakes its pages; a failed commit rolls the
    // whole batch back and hands its message to every page of it. Never throws.
    void flush();
    // Ends the open batch after SQLite abandoned its transaction by itself (full disk, I/O error).
    void abandon(const std::string& message);
    // Called (with the lock held) when a batch fails, before its pages learn of it: whatever the
    // owner remembers of the batch's writes no longer holds.
    void onFailure(std::function<void()> forget) { forget_ = std::move(forget); }

    std::condition_variable_any finished;

private:
    void finish(std::optional<std::string> failure);

    Connection& connection_;
    std::shared_ptr<Batch> batch_;
    std::function<void()> forget_;
};

} // namespace talvix::sqlite
