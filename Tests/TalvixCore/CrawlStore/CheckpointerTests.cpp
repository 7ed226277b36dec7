/*
 * Checks that a write-ahead log is copied back and restarted by a Checkpointer while another
 * connection keeps writing. The writer's commit hook passes the log's length on, and the
 * checkpointer does its work through a callback that takes the same mutex as the writer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "Support/TempDir.h"
#include "TalvixCore/CrawlStore/Checkpointer.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"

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
    // The hook runs inside the insert, with the mutex held. A length below the largest seen, say 3
    // after 9, means the log began again.
    writer.onCommit([&](int frames) {
        restarted = restarted || frames < largest;
        largest = std::max(largest, frames);
        checkpointer.committed(frames);
    });
    int written = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!restarted || written < 50) && std::chrono::steady_clock::now() < deadline) {
        {
            // Released before the sleep, which gives the checkpointer a chance to take it.
            const std::lock_guard lock(store);
            writer.run("INSERT INTO t VALUES(randomblob(3000))");
        }
        ++written;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(writer.rows("SELECT COUNT(*) FROM t"), (Rows{{std::to_string(written)}}));
}

} // namespace
} // namespace talvix
