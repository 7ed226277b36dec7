#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::sqlite {

// One transaction of writes waiting for their shared commit.
struct GroupCommitBatch {
    std::uint64_t number = 0; // batches are numbered from 1 in the order they begin
    bool done = false;
    std::optional<std::string> failure; // the commit's error, shared by every write in it
    std::size_t pages = 0; // the page saves in it; the small writes between them are not counted
    std::chrono::steady_clock::time_point due; // when the batch is old enough to commit whoever still comes
};

// Lets the writes that arrive together share one commit: the pages of several crawl workers, and
// the claims, request marks, findings and activity lines written while their batch is open. Each
// page writes inside its own savepoint of the shared transaction (so one page's failure undoes
// only that page), and no write is reported done before the commit that holds it has succeeded.
// Every member is used with the store's lock held.
class GroupCommit {
public:
    using Clock = std::chrono::steady_clock;
    using Batch = GroupCommitBatch;

    // Pages per commit at most, and the longest a batch stays open: together they bound how long
    // the first write of a batch waits to be reported done.
    static constexpr std::size_t batchLimit = 256;
    static constexpr std::chrono::milliseconds batchAge{100};

    // Watches every failure of the connection's statements: one after which SQLite has ended the
    // batch's transaction (a read's I/O error too) ends the batch with that failure at once, so
    // that no later write lands outside it, committed by itself, while its writers wait.
    explicit GroupCommit(Connection& connection);
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // The open batch, beginning its transaction ("BEGIN IMMEDIATE") when there is none. A page's
    // save counts towards `batchLimit`; a claim, mark or line written between the pages does not.
    enum class Write { page, small };
    std::shared_ptr<Batch> join(Write write = Write::page);
    bool isOpen() const { return batch_ != nullptr; }
    // The batch numbered `number` while it is open; none once it is over.
    std::shared_ptr<Batch> openBatch(std::uint64_t number) const;
    // The failure of the batch numbered `number`, once it is over; none when it committed (or is
    // still open). The failures of the last `failuresKept` failed batches are remembered.
    std::optional<std::string> failureOf(std::uint64_t number) const;
    static constexpr std::size_t failuresKept = 1024;
    // Whether the write just made should commit at once: no crawl worker waits (so no page is
    // about to join), or the batch is full or old enough.
    bool shouldCommit(int contenders) const;
    // Commits the open batch (when there is one) and wakes its writers; a failed commit rolls the
    // whole batch back and hands its message to every writer of it. Never throws.
    void flush();
    // Ends the open batch after SQLite abandoned its transaction by itself (full disk, I/O error).
    void abandon(const std::string& message);
    // Called (with the lock held) when a batch fails, before its writers learn of it: whatever the
    // owner remembers of the batch's writes no longer holds.
    void onFailure(std::function<void()> forget) { forget_ = std::move(forget); }

    std::condition_variable_any finished;

private:
    void finish(std::optional<std::string> failure);

    Connection& connection_;
    std::shared_ptr<Batch> batch_;
    std::uint64_t begun_ = 0;
    std::map<std::uint64_t, std::string> failures_;
    std::function<void()> forget_;
};

} // namespace talvix::sqlite
