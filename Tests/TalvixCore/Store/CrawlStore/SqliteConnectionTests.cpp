#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Support/TempDir.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The store's side connections (the finishing phase's readers, the checkpointer) open the file
// while the store writes: each must wait out a lock held for a moment rather than fail at once.
TEST(SqliteConnection, WaitsForALockAnotherConnectionHoldsForAMoment)
{
    test::TempDir dir;
    const auto path = (dir.path() / "locks.sqlite").string();
    sqlite::Connection holder(path);
    holder.execute("PRAGMA journal_mode=WAL;CREATE TABLE t(x)");
    holder.execute("BEGIN IMMEDIATE");
    std::jthread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.execute("INSERT INTO t VALUES(1);COMMIT");
    });

    sqlite::Connection waiter(path);
    EXPECT_NO_THROW(waiter.execute("BEGIN IMMEDIATE;INSERT INTO t VALUES(2);COMMIT"));
    release.join();
    EXPECT_EQ(waiter.rows("SELECT x FROM t ORDER BY x"), (Rows{{"1"}, {"2"}}));
}

} // namespace
} // namespace talvix
