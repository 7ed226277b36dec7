/*
 * A writer commits to a write-ahead log while a checkpointer copies that log from its own thread.
 * The writer's commit hook reports the log's size in frames to the checkpointer, which takes the
 * store's mutex through a callable handed to it when it needs the writer held off. The tests watch
 * the reported size: a drop means the log started over. LogGrowth, which answers when a log has
 * grown enough, is tested alone with plain sequences of sizes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Support/TempDir.h"
#include "TalvixCore/Store/CrawlStore/Checkpointer.h"
#include "TalvixCore/Store/CrawlStore/LogGrowth.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The writer never checkpoints itself (its commit hook replaces SQLite's own), so a log that
// shrinks can only have been copied and restarted by the checkpointer's thread.
TEST(Checkpointer, LogStartsOverWhileTheWriterKeepsCommitting)
{
    test::TempDir dir;
    const auto path = (dir.path() / "log.sqlite").string();
    sqlite::Connection writer(path);
    writer.execute("PRAGMA journal_mode=WAL;CREATE TABLE t(x)");
    // Declared before the checkpointer and so destroyed after it, because the callable below locks
    // it.
    std::mutex store;
    sqlite::Checkpointer checkpointer(
        path,
        [&](const std::function<void()>& work) {
            const std::lock_guard lock(store);
            work();
        },
        8);
    int largest = 0;
    bool restarted = false;
    writer.onCommit([&](int frames) {
        restarted = restarted || frames < largest;
        largest = std::max(largest, frames);
        checkpointer.committed(frames);
    });
    int written = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop needs both a restart and 50 rows, so a very early restart still leaves commits to
    // follow it. The deadline turns a log that never restarts into a failed expectation instead of
    // an endless test.
    while ((!restarted || written < 50) && std::chrono::steady_clock::now() < deadline) {
        {
            const std::lock_guard lock(store);
            writer.run("INSERT INTO t VALUES(randomblob(3000))");
        }
        ++written;
        // The pause comes after the lock is released, which gives the checkpointer's thread a
        // chance to take it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(restarted);
    // Every committed row must still be there after the log was copied and restarted.
    EXPECT_EQ(writer.rows("SELECT COUNT(*) FROM t"), (Rows{{std::to_string(written)}}));
}

TEST(LogGrowth, AnswersAtTheFirstSizeThenOncePerStepAndAgainAfterTheLogStartsOver)
{
    struct Case {
        const char* name;
        std::vector<int> frames;
        std::vector<bool> reached;
    };
    const std::vector<Case> cases = {
        {"below the first size", {10, 50, 99}, {false, false, false}},
        {"at and past the first size", {99, 100, 101}, {false, true, false}},
        {"once per step beyond the last answer", {120, 130, 149, 150, 190, 199, 200},
         {true, false, false, false, false, false, true}},
        {"a log that started over counts from the first size again", {150, 3, 60, 100}, {true, false, false, true}},
        {"a log that started over and at once passed the first size", {300, 120, 130}, {true, true, false}},
    };
    for (const auto& c : cases) {
        // The first size is 100 and the step 80. After an answer at 120 the next is due at 200, so
        // 199 gives false. A size below the previous one means a new log: after 300, a size of 120
        // counts from 100 again and answers at once.
        sqlite::LogGrowth growth(100, 80);
        std::vector<bool> answers;
        for (const int frames : c.frames)
            answers.push_back(growth.reached(frames));
        EXPECT_EQ(answers, c.reached) << c.name;
    }
}

// A reader's snapshot keeps the log from starting over: holding the writer off would only copy
// the whole rest under its lock, so the checkpointer waits, and starts the log over once the
// reader has ended.
TEST(Checkpointer, AReadersSnapshotDoesNotHoldTheWriterOff)
{
    test::TempDir dir;
    const auto path = (dir.path() / "log.sqlite").string();
    sqlite::Connection writer(path);
    writer.execute("PRAGMA journal_mode=WAL;CREATE TABLE t(x)");
    sqlite::Connection reader(path);
    reader.execute("BEGIN");
    // BEGIN alone takes no snapshot in SQLite; this first read does, and it pins the log before
    // any row is inserted.
    EXPECT_EQ(reader.rows("SELECT COUNT(*) FROM t"), (Rows{{"0"}}));
    constexpr int threshold = 64;
    std::mutex store;
    int heldOff = 0;
    sqlite::Checkpointer checkpointer(
        path,
        [&](const std::function<void()>& work) {
            const std::lock_guard lock(store);
            // Counted under the mutex, since the checkpointer's work may run on another thread.
            ++heldOff;
            work();
        },
        threshold);
    int frames = 0;
    bool restarted = false;
    writer.onCommit([&](int size) {
        // The comparison must come before the assignment, which would otherwise make both sizes
        // equal and hide every restart.
        restarted = restarted || size < frames;
        frames = size;
        checkpointer.committed(size);
    });
    int written = 0;
    const auto insert = [&] {
        {
            const std::lock_guard lock(store);
            writer.run("INSERT INTO t VALUES(randomblob(3000))");
        }
        ++written;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    while (written < 400)
        insert();
    {
        const std::lock_guard lock(store);
        ASSERT_FALSE(restarted);
        // More than 256 frames means the threshold of 64 was passed several times over, so a low
        // count of held-off writes is not just a log that stayed small.
        EXPECT_GT(frames, 4 * threshold);
        // At most the wake-ups before the log outgrew a short rest past the reader's snapshot.
        EXPECT_LE(heldOff, 2);
    }
    // Ending the transaction releases the snapshot. The inserts go on afterwards because a restart
    // is only noticed when a later commit reports a smaller log.
    reader.execute("COMMIT");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!restarted && std::chrono::steady_clock::now() < deadline)
        insert();
    EXPECT_TRUE(restarted);
    EXPECT_EQ(writer.rows("SELECT COUNT(*) FROM t"), (Rows{{std::to_string(written)}}));
}

} // namespace
} // namespace talvix
