#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/ReadAhead.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Crawl {
    test::TempDir dir;
    std::string path = (dir.path() / "crawls.sqlite").string();
    sqlite::Connection db{path};

    Crawl()
    {
        db.execute("PRAGMA journal_mode=WAL;CREATE TABLE src(id INTEGER PRIMARY KEY, v);"
                   "INSERT INTO src(v) VALUES(1),(2.5),('3'),(x'04'),(NULL),('07')");
    }
};

// The copy must store what the statement computed: a text that looks like a number stays a text,
// and the rows come back in the statement's order.
TEST(ReadAhead, RowsKeepTheirValuesTypesAndOrder)
{
    Crawl crawl;
    std::optional<ReadAhead> ahead;
    ahead.emplace(
        crawl.path, "ahead_test",
        std::vector<ReadAhead::Query>{{"rows", "SELECT v,id*? FROM src WHERE id>? ORDER BY id DESC", {"10", "1"}}});
    {
        const auto attached = ahead->attach(crawl.db);
        EXPECT_EQ(crawl.db.rows("SELECT quote(c0),typeof(c1),c1 FROM ahead_test.rows ORDER BY rowid"),
                  (Rows{{"'07'", "integer", "60"},
                        {"NULL", "integer", "50"},
                        {"X'04'", "integer", "40"},
                        {"'3'", "integer", "30"},
                        {"2.5", "integer", "20"}}));
    }
    // Detached once the guard goes, and the scratch file is gone with the reads.
    EXPECT_THROW(crawl.db.rows("SELECT * FROM ahead_test.rows"), TalvixError);
    const auto scratch = crawl.path + "-ahead_test";
    EXPECT_TRUE(std::filesystem::exists(scratch));
    ahead.reset();
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

TEST(ReadAhead, AFailedReadThrowsWhenItsRowsAreAttached)
{
    Crawl crawl;
    ReadAhead ahead(crawl.path, "ahead_test", {{"rows", "SELECT missing FROM src", {}}});
    EXPECT_THROW(static_cast<void>(ahead.attach(crawl.db)), TalvixError);
    EXPECT_EQ(crawl.db.rows("SELECT COUNT(*) FROM src"), (Rows{{"6"}}));
}

} // namespace
} // namespace talvix
