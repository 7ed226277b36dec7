/*
 * Saves speed test results in a CrawlStore and checks how they are listed, replaced, deleted and
 * kept out when they cannot be read or written. Listings leave out the recorded frames, which
 * speedFrames() fetches by result id. Results belong to a project key, and they go when that
 * project is deleted or loses its last crawl. Most tests use a database file in a temporary
 * folder; the last prepares its own table in memory to force a database error.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::Rows;

// Dates are given in seconds from the reference date, so tests can order results with small
// numbers such as 1000 and 1010.
SpeedResult result(const std::string& url, double date, std::vector<SpeedFrame> frames = {})
{
    return SpeedResult(url, SpeedDevice::mobile, Date::fromReferenceSeconds(date), 3,
                       SpeedTimings{0.1, 1, 2, 3, 0.1, 0.01, 4}, "", 5, 1000, SpeedAdvice(), true, std::move(frames));
}

// Listed results have no frames, so a saved result is compared in this form. The argument is a
// copy, and the caller's result keeps its frames.
SpeedResult withoutFrames(SpeedResult result)
{
    result.frames.clear();
    return result;
}

class SpeedChecks : public ::testing::Test {
protected:
    // Must be declared before the store, whose initializer uses it. Members are destroyed in
    // reverse order, so the database is closed before its folder goes.
    test::TempDir folder;
    CrawlStore store{folder.file("crawl.sqlite").string()};
};

TEST_F(SpeedChecks, ReadingAnEmptyDatabaseMakesTheTable)
{
    EXPECT_TRUE(store.speedResults("a.test", 200).empty());
    // The condition on sql leaves out the index that SQLite creates by itself for the text primary
    // key, which has no SQL text.
    EXPECT_EQ(store.rows("SELECT type,name FROM sqlite_master WHERE tbl_name='speed_checks' AND sql IS NOT NULL ORDER BY name"),
              (Rows{{"table", "speed_checks"}, {"index", "speed_project"}}));
    EXPECT_TRUE(store.speedFrames("no-such-id").empty());
}

TEST_F(SpeedChecks, ListsNewestFirstWithinTheLimit)
{
    const auto older = result("https://a.test/one", 1000);
    const auto newer = result("https://a.test/two", 1010);
    store.saveSpeed(older, "a.test");
    store.saveSpeed(newer, "a.test");
    store.saveSpeed(result("https://b.test/", 2000), "b.test");
    EXPECT_EQ(store.speedResults("a.test", 200), (std::vector{withoutFrames(newer), withoutFrames(older)}));
    // A limit below one is treated as one: 0 and -5 return the newest result, just as 1 does.
    for (const std::int64_t limit : {0, -5, 1})
        EXPECT_EQ(store.speedResults("a.test", limit), std::vector{withoutFrames(newer)}) << limit;
}

TEST_F(SpeedChecks, StoresTheRowAsItsColumnsSay)
{
    const auto saved = result("https://a.test/one", 1000.5);
    store.saveSpeed(saved, "a.test");
    const auto rows = store.rows("SELECT id,project,url,device,typeof(date),date,data,frames FROM speed_checks");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], saved.id);
    EXPECT_EQ(rows[0][1], "a.test");
    EXPECT_EQ(rows[0][2], "https://a.test/one");
    EXPECT_EQ(rows[0][3], "mobile");
    EXPECT_EQ(rows[0][4], "real");
    // The reference date is 978307200 seconds after the start of 1970; adding 1000.5 gives this
    // value. The half second shows that fractions are kept.
    EXPECT_EQ(std::stod(rows[0][5]), 978308200.5); // seconds since 1970
    EXPECT_EQ(rows[0][6], json::encodeText(saved));
    EXPECT_EQ(rows[0][7], "[]");
}

TEST_F(SpeedChecks, FramesComeBackAsSaved)
{
    // The lengths are given explicitly because the second image ends in a zero byte, which would
    // otherwise be cut off.
    const std::vector<SpeedFrame> frames{{0.1, std::string("\xff\xd8\x01", 3)}, {0.2, std::string("\xff\xd8\x02\x00", 4)}};
    const auto saved = result("https://a.test/", 1000, frames);
    store.saveSpeed(saved, "a.test");
    EXPECT_TRUE(store.speedResults("a.test", 1).at(0).frames.empty());
    EXPECT_EQ(store.speedFrames(saved.id), frames);
    // Frames that cannot be parsed come back as none instead of raising an error.
    store.run("UPDATE speed_checks SET frames='not json'");
    EXPECT_TRUE(store.speedFrames(saved.id).empty());
}

TEST_F(SpeedChecks, UnreadableRowsAreLeftOut)
{
    const auto good = result("https://a.test/", 1000);
    store.saveSpeed(good, "a.test");
    auto broken = json::parse(json::encodeText(result("https://a.test/x", 2000)));
    // Still valid JSON, but without a field that a result needs. The row "garbage" below is not
    // JSON at all. Both are dated later than the good result, so the reader meets them first and
    // has to go on past them.
    broken.erase("slowed");
    store.run("INSERT INTO speed_checks VALUES('broken','a.test','u','mobile',5e9,?,'[]')", {json::dump(broken)});
    store.run("INSERT INTO speed_checks VALUES('garbage','a.test','u','mobile',6e9,'{','[]')");
    EXPECT_EQ(store.speedResults("a.test", 200), std::vector{withoutFrames(good)});
}

TEST_F(SpeedChecks, SavingTheSameIdReplacesTheRow)
{
    auto saved = result("https://a.test/", 1000);
    store.saveSpeed(saved, "a.test");
    saved.score = 12;
    store.saveSpeed(saved, "a.test");
    const auto listed = store.speedResults("a.test", 200);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].score, 12);
}

TEST_F(SpeedChecks, AResultThatCannotBeWrittenWritesNothing)
{
    auto unwritable = result("https://a.test/", 1000);
    // JSON has no way to write NaN, so encoding throws. The empty listing afterwards shows that no
    // partial row was left behind.
    unwritable.timings.first = NAN;
    EXPECT_THROW(store.saveSpeed(unwritable, "a.test"), json::EncodingError);
    EXPECT_TRUE(store.speedResults("a.test", 200).empty());
}

TEST_F(SpeedChecks, DeletingAProjectKeepsOthersExactly)
{
    store.saveSpeed(result("https://a.test/", 1000), "a.test");
    // Ends in the same text as the deleted project, so a match by suffix instead of the whole key
    // would delete it too.
    store.saveSpeed(result("https://shop.a.test/", 1000), "shop.a.test");
    store.deleteSpeed("a.test");
    EXPECT_TRUE(store.speedResults("a.test", 200).empty());
    EXPECT_EQ(store.speedResults("shop.a.test", 200).size(), 1u);
}

TEST_F(SpeedChecks, CrawlDeletionsDeleteTheProjectsChecksWithItsLastCrawl)
{
    store.saveSession(test::makeSession("c1", "https://www.a.test/"));
    store.saveSession(test::makeSession("c2", "https://a.test/blog"));
    store.saveSpeed(result("https://a.test/", 1000), "a.test");
    store.deleteSession("c1");
    EXPECT_EQ(store.speedResults("a.test", 200).size(), 1u);
    store.deleteSession("c2");
    EXPECT_TRUE(store.speedResults("a.test", 200).empty());
}

TEST(SpeedChecksClosed, FailuresAreDatabaseErrors)
{
    CrawlStore store(":memory:");
    // The store uses a table that already exists, so this one, with the usual columns and a limit
    // of under 10 characters on the data, makes the save fail inside SQLite.
    store.run("CREATE TABLE speed_checks(id TEXT PRIMARY KEY, project TEXT NOT NULL, url TEXT NOT NULL, "
              "device TEXT NOT NULL, date REAL NOT NULL, data TEXT NOT NULL, frames TEXT NOT NULL, "
              "CHECK(length(data) < 10))");
    try {
        store.saveSpeed(result("https://a.test/", 1000), "a.test");
        // Reached only if the save did not throw; it marks the test as failed and leaves it.
        FAIL();
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.kind(), TalvixError::Kind::database);
        EXPECT_NE(error.message().find("CHECK constraint failed"), std::string::npos) << error.message();
    }
    // Reading still works after the error, and the refused row is not there.
    EXPECT_TRUE(store.speedResults("a.test", 200).empty());
}

} // namespace
} // namespace talvix
