/*
 * These tests cover how CrawlStore opens a file and the small operations everything else in the
 * store rests on. The opening tests prepare a file through the store, a raw SQLite connection or a
 * leftover log, close it, and then check whether the store creates, repairs, reads or refuses it.
 * Refusals are compared by message and by the folder's contents before and after. The rest check
 * how rows and numbers are read, how errors are reported, and that nested and concurrent calls do
 * not disturb each other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <tuple>

#include "Support/LeftLog.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Names come in table order, so the tests can check positions as well as presence. The table name
// is joined into the SQL as it is, which suits the fixed names passed here.
std::vector<std::string> columnNames(CrawlStore& store, const std::string& table)
{
    std::vector<std::string> names;
    for (const auto& row : store.rows("PRAGMA table_info(" + table + ")"))
        names.push_back(row[1]);
    return names;
}

TEST(CrawlStoreOpening, InMemoryDatabaseWorks)
{
    CrawlStore store(":memory:");
    // There is no column list, so the values must match the table's columns in number and order.
    store.run("INSERT INTO sessions VALUES(?,?,?)", {"s", "https://a.test/", "{}"});
    EXPECT_EQ(store.rows("SELECT id,seed FROM sessions"), (Rows{{"s", "https://a.test/"}}));
    // The name must reach SQLite as its in-memory marker and not be treated as a path, which would
    // leave a file of that name in the working folder.
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST(CrawlStoreOpening, CreatesMissingFoldersAndUsesWriteAheadLog)
{
    test::TempDir dir;
    // Neither "a" nor "b" exists yet; the constructor has to make both before SQLite can create
    // the file.
    const auto path = dir.path() / "a" / "b" / "crawls.sqlite";
    CrawlStore store(path.string());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(store.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
    // The journal mode is kept in the file, but this setting and those below belong to a
    // connection, so they are asked through the store itself and not through a second connection.
    EXPECT_EQ(store.rows("PRAGMA synchronous"), (Rows{{"1"}})); // NORMAL
    EXPECT_EQ(store.rows("PRAGMA busy_timeout"), (Rows{{"5000"}}));
    // Journals of savepoints in memory, and the file read, not mapped, by the crawl's writer.
    EXPECT_EQ(store.rows("PRAGMA temp_store"), (Rows{{"2"}}));
    EXPECT_EQ(store.rows("PRAGMA mmap_size"), (Rows{{"0"}}));
}

TEST(CrawlStoreOpening, FileThatIsNotADatabaseFails)
{
    test::TempDir dir;
    // The file needs some content to be turned down, since SQLite takes a file of no bytes for a
    // new database.
    const auto path = dir.write("crawls.sqlite", std::string(4096, 'x'));
    try {
        CrawlStore store(path.string());
        FAIL() << "opened a file that is not a database";
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.kind(), TalvixError::Kind::database);
        EXPECT_EQ(error.message(), "file is not a database");
    }
}

// A file a newer build wrote is not this build's to write into: it is refused as it is, with both
// versions named, and nothing is created beside it; a file of this build's version or older opens.
TEST(CrawlStoreOpening, AFileOfANewerDataVersionIsRefusedUntouched)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    {
        // The inner scope closes the store before the version is changed, so no log is left beside
        // the file.
        CrawlStore store(path);
        store.recover();
        store.saveSession(CrawlSession("s", "https://a.test/", Date(), CrawlState::completed, CrawlSettings()));
    }
    {
        sqlite::Connection raw(path);
        // The version is raised through a plain connection, which changes nothing else about the
        // file.
        raw.run("PRAGMA user_version=9");
    }
    const auto before = test::folderContents(dir.path());
    // A single file means that no log or shared-memory file remained. The comparison after the
    // refusal therefore also shows that none was created.
    ASSERT_EQ(before.size(), 1u);
    try {
        CrawlStore store(path);
        FAIL() << "opened a file of a newer data version";
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.kind(), TalvixError::Kind::database);
        EXPECT_EQ(error.message(), "This crawl file was written by a newer Kelmar (data version 9). This Kelmar reads "
                                   "data version 8 and earlier, so it has left the file as it was. Open it with the "
                                   "newer Kelmar.");
    }
    EXPECT_EQ(test::folderContents(dir.path()), before);
    {
        sqlite::Connection raw(path);
        EXPECT_EQ(raw.rows("PRAGMA user_version"), (Rows{{"9"}}));
        // With the version back at 8 the same file opens and still holds its crawl, so the version
        // alone caused the refusal.
        raw.run("PRAGMA user_version=8");
    }
    CrawlStore store(path);
    EXPECT_EQ(store.rows("SELECT id FROM sessions"), (Rows{{"s"}}));
}

// Whatever a newer build or another program left beside the file, the refusal reads it without
// creating, locking or replaying anything: the folder keeps every file and every byte.
TEST(CrawlStoreOpening, WhatIsLeftBesideARefusedFileStaysAsItWas)
{
    const std::string newer = dataversion::newerFileMessage(9);
    // Each entry is a name, the action that leaves something beside the closed file, and the
    // expected message. The last one puts a folder where the log would be, so reading it fails
    // with the system's own error text.
    const std::vector<std::tuple<std::string, std::function<void(const std::filesystem::path&)>, std::string>> cases = {
        {"the newer version in the file, a log beside it",
         [](const std::filesystem::path& file) {
             // The temporary connection closes at the end of the statement, so version 9 is in the
             // file itself before the log is left beside it.
             sqlite::Connection(file.string()).run("PRAGMA user_version=9");
             test::leaveLogBeside(file, "INSERT INTO crawls(id) VALUES('newer')");
         },
         newer},
        {"the newer version only in the log, not yet in the file",
         [](const std::filesystem::path& file) {
             // Here the file still says 8 and only the log says 9, so reading the file's header
             // alone would not be enough to refuse it.
             test::leaveLogBeside(file, "PRAGMA user_version=9;INSERT INTO crawls(id) VALUES('newer')");
         },
         newer},
        {"a log that cannot be read",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file.string() + "-wal"); },
         "Kelmar could not read the crawl file crawls.sqlite-wal (Is a directory), so it has left the file as it "
         "was."},
    };
    for (const auto& [name, leave, message] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const auto file = dir.file("crawls.sqlite");
        {
            CrawlStore store(file.string());
            store.recover();
            store.saveSession(CrawlSession("s", "https://a.test/", Date(), CrawlState::completed, CrawlSettings()));
        }
        leave(file);
        const auto before = test::folderContents(dir.path());
        try {
            CrawlStore store(file.string());
            // ADD_FAILURE does not leave the function, so the folder is still compared and the
            // later cases still run.
            ADD_FAILURE() << "opened it";
        } catch (const TalvixError& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(test::folderContents(dir.path()), before);
    }
}

// What this build's own run left in its log when it stopped without closing is the file's latest
// state: the file opens with it.
TEST(CrawlStoreOpening, ALogThisBuildLeftOpensWithWhatItHolds)
{
    test::TempDir dir;
    const auto file = dir.file("crawls.sqlite");
    {
        CrawlStore store(file.string());
        store.recover();
    }
    // The row is written after the store has closed and is meant to be found through the log, so
    // an opening that ignored or dropped the log would show no crawl.
    test::leaveLogBeside(file, "INSERT INTO sessions VALUES('s','https://a.test/','{}')");
    CrawlStore store(file.string());
    EXPECT_EQ(store.rows("SELECT id FROM sessions"), (Rows{{"s"}}));
}

TEST(CrawlStoreOpening, NewDatabaseHasRepairedColumnsAtTheEnd)
{
    // A column added to an existing SQLite table goes to its end. A new database must therefore
    // list the same columns last, or new and repaired files would differ in column order.
    CrawlStore store(":memory:");
    EXPECT_EQ(
        columnNames(store, "pages"),
        (std::vector<std::string>{"session", "url", "depth", "state", "status", "title", "description", "hash",
                                  "duration", "indexable", "sitemap", "data", "fetch_started", "parent", "source"}));
    EXPECT_EQ(columnNames(store, "links"),
              (std::vector<std::string>{"session", "source", "target", "anchor", "kind", "rel"}));
    EXPECT_EQ(columnNames(store, "page_metrics"),
              (std::vector<std::string>{"session", "url", "link_score", "weight", "requests", "rank"}));
}

TEST(CrawlStoreOpening, OldLayoutGainsColumnsAndKeepsRows)
{
    test::TempDir dir;
    const auto path = dir.file("old.sqlite").string();
    {
        // A file in the layout of the first released version, before the repaired columns existed.
        sqlite::Connection raw(path);
        raw.execute("PRAGMA journal_mode=WAL");
        raw.run("CREATE TABLE sessions(id TEXT PRIMARY KEY, seed TEXT NOT NULL, data TEXT NOT NULL)");
        raw.run("CREATE TABLE pages(session TEXT NOT NULL, url TEXT NOT NULL, depth INTEGER NOT NULL, state TEXT NOT "
                "NULL DEFAULT 'queued', status INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '', description "
                "TEXT NOT NULL DEFAULT '', hash TEXT NOT NULL DEFAULT '', duration REAL NOT NULL DEFAULT 0, indexable "
                "INTEGER NOT NULL DEFAULT 0, sitemap INTEGER NOT NULL DEFAULT 0, data TEXT, PRIMARY KEY(session,url))");
        raw.run("CREATE TABLE links(session TEXT NOT NULL, source TEXT NOT NULL, target TEXT NOT NULL, anchor TEXT NOT "
                "NULL, kind TEXT NOT NULL, PRIMARY KEY(session,source,target,anchor,kind))");
        raw.run("CREATE TABLE page_metrics(session TEXT NOT NULL, url TEXT NOT NULL, link_score REAL NOT NULL DEFAULT "
                "0, weight INTEGER NOT NULL DEFAULT 0, requests INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(session,url))");
        raw.run("INSERT INTO pages(session,url,depth) VALUES('s','https://a.test/',0)");
        // Five values fit this older table, which has no rel column yet.
        raw.run("INSERT INTO links VALUES('s','https://a.test/','https://a.test/b','B','link')");
        // Stored figures of an earlier form, still marked current.
        raw.run("CREATE TABLE page_figures(session TEXT NOT NULL, url TEXT NOT NULL, inbound INTEGER NOT NULL, "
                "outbound INTEGER NOT NULL, score REAL NOT NULL, html INTEGER NOT NULL, PRIMARY KEY(session,url)) "
                "WITHOUT ROWID");
        raw.run("CREATE TABLE figure_sessions(session TEXT PRIMARY KEY) WITHOUT ROWID");
        raw.run("INSERT INTO page_figures VALUES('s','https://a.test/',0,1,-1,1)");
        // This row marks the session's stored figures as finished, although they lack the newer
        // column.
        raw.run("INSERT INTO figure_sessions VALUES('s')");
    }
    CrawlStore store(path);
    // The row written before the repair gets the defaults of the added columns: 0.0 for the fetch
    // time and empty text for the other two.
    EXPECT_EQ(store.rows("SELECT url,fetch_started,parent,source FROM pages"),
              (Rows{{"https://a.test/", "0.0", "", ""}}));
    EXPECT_EQ(store.rows("SELECT rel FROM links"), (Rows{{""}}));
    EXPECT_EQ(columnNames(store, "page_metrics").back(), "rank");
    const auto figures = columnNames(store, "page_figures");
    // The position of this column does not matter here, only that the table now has it.
    EXPECT_NE(std::find(figures.begin(), figures.end(), "words"), figures.end());
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 0) << "the page list counts live until finished";
    // The page is still counted although the mark for stored figures is gone.
    EXPECT_EQ(store.pageCount("s", PageQuery()), 1);
}

TEST(CrawlStorePrimitives, RowsReadEveryColumnAsText)
{
    CrawlStore store(":memory:");
    // NULL reads as empty text, and a real number keeps its fraction, so 1.0 does not turn into 1.
    EXPECT_EQ(store.rows("SELECT NULL, 1, 2.5, 1.0, 'x', ?", {"bound"}), (Rows{{"", "1", "2.5", "1.0", "x", "bound"}}));
    // The length of 5 is needed to get the zero byte into the string at all. Reading stops at that
    // byte, so only "ab" comes back.
    EXPECT_EQ(store.rows("SELECT ?", {std::string("ab\0cd", 5)}), (Rows{{"ab"}}));
    // The byte ff is not valid UTF-8 and is replaced by U+FFFD, the three bytes EF BF BD. The
    // expected literal is split because the letter b would otherwise be read as one more hex
    // digit.
    EXPECT_EQ(store.rows("SELECT CAST(x'61ff62' AS TEXT)"), (Rows{{"a\xEF\xBF\xBD"
                                                                   "b"}}));
}

TEST(CrawlStorePrimitives, NumberReadsOnlyPlainIntegers)
{
    CrawlStore store(":memory:");
    // Anything but a whole integer gives 0: a fraction is not cut to 2, a leading space is not
    // skipped, and a value too large for 64 bits is not clamped. A missing row gives 0 too, so a
    // caller cannot tell these from a stored zero.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"SELECT 42", 42},       {"SELECT -7", -7},   {"SELECT '+3'", 3},
        {"SELECT NULL", 0},      {"SELECT 2.5", 0},   {"SELECT ' 4'", 0},
        {"SELECT 1 WHERE 0", 0}, {"SELECT '+-5'", 0}, {"SELECT '99999999999999999999'", 0},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(store.number(sql), expected) << sql;
}

TEST(CrawlStorePrimitives, FailuresCarrySQLiteMessage)
{
    CrawlStore store(":memory:");
    // Returns the error's text, or "no error" when the statement succeeds, so that an unexpected
    // success shows up as a plain mismatch.
    const auto messageOf = [&](const std::string& sql) {
        try {
            store.run(sql);
        } catch (const TalvixError& error) {
            EXPECT_EQ(error.kind(), TalvixError::Kind::database);
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf("SELEC 1"), "near \"SELEC\": syntax error");
    // The id is NULL as well, but the message names seed, because SQLite accepts NULL in a text
    // primary key that is not declared NOT NULL.
    EXPECT_EQ(messageOf("INSERT INTO sessions VALUES(NULL,NULL,NULL)"), "NOT NULL constraint failed: sessions.seed");
    EXPECT_EQ(messageOf(""), "not an error"); // a text without a statement fails as a compile would
    EXPECT_THROW(store.run("SELECT 1"), TalvixError) << "a query's row is not the end of a statement";
}

TEST(CrawlStorePrimitives, SameStatementCanBeSteppedInsideItsOwnLoop)
{
    CrawlStore store(":memory:");
    for (int i = 0; i < 3; ++i)
        store.run("INSERT INTO activity(session,message) VALUES('s',?)", {std::to_string(i)});
    // The outer loop and the query inside it use the same text. If both stepped one statement, the
    // inner run would reset the outer one, and the loop would start again or end early.
    const std::string sql = "SELECT message FROM activity ORDER BY id";
    std::vector<std::string> seen;
    store.forEachRow(sql, {}, [&](const auto& row) {
        seen.push_back(row[0] + ":" + std::to_string(store.rows(sql).size()));
        // Returning true asks for the next row, so all three are visited.
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0:3", "1:3", "2:3"}));
    // The cached statement was reset and can run again.
    EXPECT_EQ(store.rows(sql).size(), 3u);
}

TEST(CrawlStorePrimitives, SerializedWorkIsNotInterleaved)
{
    test::TempDir dir;
    CrawlStore store(dir.file("c.sqlite").string());
    // The counter is a row with a fixed id and is kept as text, which number() reads back as an
    // integer.
    store.run("INSERT INTO activity(id,session,message) VALUES(1,'s','0')");
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Read and write are two separate calls and must run as one unit: if two threads
                // both read 5, both would write 6 and one step would be lost. Four threads of 200
                // steps must end at exactly 800.
                store.serialized([&] {
                    const auto value = store.number("SELECT message FROM activity WHERE id=1");
                    store.run("UPDATE activity SET message=? WHERE id=1", {std::to_string(value + 1)});
                });
            }
        });
    }
    // Destroying a jthread joins it, so every update is finished before the total is read.
    threads.clear();
    EXPECT_EQ(store.number("SELECT message FROM activity WHERE id=1"), 800);
}

TEST(StoreText, DecimalIsShortestWithAFraction)
{
    // A whole number gets ".0" and one third keeps 16 digits, the fewest that read back as the
    // same value. A number written with an exponent gets no added fraction.
    const std::vector<std::pair<double, std::string>> cases = {
        {100.0, "100.0"}, {0.25, "0.25"}, {0.1, "0.1"},
        {1e21, "1e+21"},  {-3.0, "-3.0"}, {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(storetext::decimal(value), text);
    EXPECT_EQ(storetext::real("2.5"), 2.5);
    // Text that is not a number gives no value instead of 0, so the two stay distinct, unlike in
    // number().
    EXPECT_EQ(storetext::real("abc"), std::nullopt);
    EXPECT_EQ(storetext::real(""), std::nullopt);
}

} // namespace
} // namespace talvix
