/*
 * Checks that opening a CrawlStore on a file of an earlier layout rewrites it to the current one
 * without changing what the store answers. Some tests start from a copied fixture file and compare
 * with answers kept as text. Others fill a current store, close it, put its tables back into an
 * earlier form through a raw connection and open it again, comparing with answers taken before.
 * The order matters, because the conversion happens while the store is being constructed. The
 * remaining tests cover a conversion that fails and the files that need none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "StoreAnswers.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/LayoutConversion.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

// A database written by the store of the former layout (fillFixtureCrawls, data version 4), and
// what that store answered over it.
const std::filesystem::path fixture = std::filesystem::path(TALVIX_TEST_DATA_DIR) / "CrawlStore";

// Reads in binary mode so that the bytes arrive unchanged, which the test of a failed conversion
// relies on when it compares whole database files.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answers line by line, so that a difference names its query.
void expectSameAnswers(const std::string& actual, const std::string& expected)
{
    std::istringstream a(actual), e(expected);
    std::string left, right;
    int line = 0;
    // Runs until both texts are used up, not just the shorter one, and goes on after a difference
    // so that one run reports all differing lines.
    while (true) {
        const bool more = static_cast<bool>(std::getline(a, left));
        const bool expectedMore = static_cast<bool>(std::getline(e, right));
        ++line;
        if (!more && !expectedMore) return;
        EXPECT_EQ(left, right) << "answer line " << line;
    }
}

// The tables, views, indexes and triggers of a store's file, by type and name.
std::set<std::pair<std::string, std::string>> schemaObjects(CrawlStore& store)
{
    // The type belongs to the key because a name can change its kind: issue_rows is a view now and
    // was a table before. Columns are not compared. Names starting with "sqlite_" are left out, as
    // SQLite makes those itself.
    std::set<std::pair<std::string, std::string>> objects;
    for (const auto& row : store.rows("SELECT type,name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'"))
        objects.emplace(row[0], row[1]);
    return objects;
}

// The stored figures of the finished crawls made again, as opening a file of an earlier data
// version does once the way a figure is counted changed.
void countAgain(CrawlStore& store)
{
    // The rows are read in full before the loop starts, so computeMetrics may rewrite the stored
    // figures meanwhile. The join turns the crawl's number into the text id that computeMetrics
    // takes.
    for (const auto& row : store.rows("SELECT c.id FROM figure_sessions s JOIN crawls c ON c.key=s.crawl"))
        store.computeMetrics(row[0]);
}

// Works on a copy, since opening a store on the file converts it in place and the fixture has to
// stay in its former layout for the other tests.
std::filesystem::path formerFile(const test::TempDir& dir)
{
    const auto path = dir.path() / "crawls.sqlite";
    std::filesystem::copy_file(fixture / "former-layout.sqlite", path);
    return path;
}

TEST(LayoutConversion, AFormerFileAnswersEveryScreenQueryAsBefore)
{
    test::TempDir dir;
    const auto path = formerFile(dir);
    // Has to be asked before the store is opened, because opening converts the file and the answer
    // then becomes false.
    ASSERT_TRUE(LayoutConversion::needed(path.string()));
    std::vector<std::string> lines;
    // The callback runs during construction, so the list it fills is declared before the store.
    CrawlStore store(path.string(), [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(store.number("PRAGMA user_version"), 4) << "the data version is kept";
    // Computing the figures anew before the answers are taken means they come from the converted
    // rows and are not merely carried over.
    countAgain(store);
    expectSameAnswers(test::screenAnswers(store), readAll(fixture / "former-layout-answers.txt"));
    expectSameAnswers(test::historyAndStrategyAnswers(store), readAll(fixture / "former-layout-history-answers.txt"));
    ASSERT_FALSE(lines.empty());
    // Each progress line names the total, so the number of lines received must equal it. With 12
    // lines, the first would say "1 of 12" and the last "12 of 12".
    const auto steps = std::to_string(lines.size());
    EXPECT_EQ(lines.front(), "Updating the crawl database: crawls (1 of " + steps + ")");
    EXPECT_EQ(lines.back(), "Updating the crawl database: other tables (" + steps + " of " + steps + ")");
    // The conversion works in a side file with this suffix, which must be gone once it has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".converting"));
    EXPECT_FALSE(LayoutConversion::needed(path.string()));
    // Everything a store makes in a new file is there too.
    CrawlStore fresh((dir.path() / "fresh.sqlite").string());
    // The check goes one way: the converted file must hold every object of a new one, but may hold
    // more.
    const auto converted = schemaObjects(store);
    for (const auto& object : schemaObjects(fresh))
        EXPECT_TRUE(converted.contains(object)) << object.first << " " << object.second;
}

// Writes the fixture crawls through the current store and compares with the same text files as the
// conversion test. A failure in both tests points to the queries or the counting, a failure in the
// other alone to the conversion.
TEST(LayoutConversion, TheSameCrawlsWrittenNowAnswerAlike)
{
    CrawlStore store(":memory:");
    store.recover();
    test::fillFixtureCrawls(store);
    expectSameAnswers(test::screenAnswers(store), readAll(fixture / "former-layout-answers.txt"));
    expectSameAnswers(test::historyAndStrategyAnswers(store), readAll(fixture / "former-layout-history-answers.txt"));
}

TEST(LayoutConversion, StoredFiguresOfTheEarlierFormGainTheListedFactsOnOpen)
{
    // The figures as a store of the compact layout kept them before they held the facts, before
    // they held the list of schema type names and the noindex fact, and with the long texts and
    // lists in their own rows.
    const std::string textsInTheRows =
        "DROP TABLE page_figure_texts;ALTER TABLE page_figures ADD COLUMN description;ALTER TABLE page_figures ADD "
        "COLUMN h1;ALTER TABLE page_figures ADD COLUMN canonicals;ALTER TABLE page_figures ADD COLUMN "
        "schema_types;ALTER TABLE page_figures ADD COLUMN custom;ALTER TABLE page_figures ADD COLUMN robots;";
    // Each script turns a current file back into one earlier form. The first rebuilds page_figures
    // with eleven columns and no place. The other two drop the table of texts and add its columns
    // to the rows, where they hold NULL, so opening the file finds no texts there to copy.
    const std::vector<std::string> formerForms = {
        "ALTER TABLE page_figures RENAME TO current_figures;"
        "CREATE TABLE page_figures(crawl INTEGER NOT NULL, address INTEGER NOT NULL, url TEXT NOT NULL, "
        "inbound INTEGER NOT NULL, outbound INTEGER NOT NULL, score REAL NOT NULL, html INTEGER NOT NULL, "
        "status INTEGER NOT NULL, issues INTEGER NOT NULL, flagged INTEGER NOT NULL, words INTEGER NOT "
        "NULL, PRIMARY KEY(crawl,address)) WITHOUT ROWID;"
        "INSERT INTO page_figures SELECT crawl,address,url,inbound,outbound,score,html,status,issues,"
        "flagged,words FROM current_figures;"
        "DROP TABLE current_figures;"
        "CREATE INDEX figures_by_url ON page_figures(crawl,url,html,status,flagged);"
        "CREATE INDEX figures_by_issues ON page_figures(crawl,issues,url);",
        textsInTheRows + "ALTER TABLE page_figures DROP COLUMN noindex;",
        textsInTheRows + "ALTER TABLE page_figures ADD COLUMN schema_list;",
    };
    for (const auto& former : formerForms) {
        test::TempDir dir;
        const auto path = (dir.path() / "crawls.sqlite").string();
        std::string before;
        {
            // This scope closes the store before the raw connection changes its tables. The next
            // scope closes that connection in turn, so the upgrade starts from a file nobody else
            // has open.
            CrawlStore store(path);
            store.recover();
            test::fillFixtureCrawls(store);
            before = test::screenAnswers(store);
        }
        {
            sqlite::Connection raw(path);
            raw.execute(former);
        }
        CrawlStore store(path);
        const auto finished = store.number("SELECT COUNT(*) FROM figure_sessions");
        EXPECT_GT(finished, 0) << "the finished crawls keep their stored figures";
        // Places count from 1, so a row that was left without one would make the first number
        // smaller than the count of pages in finished crawls.
        EXPECT_EQ(store.number("SELECT COUNT(*) FROM page_figures WHERE place>0"),
                  store.number("SELECT COUNT(*) FROM page_rows WHERE crawl IN (SELECT crawl FROM figure_sessions)"));
        // The key of a text row packs the crawl above the low 32 bits and the place into them.
        // Crawl 2 with place 5 gives 2 * 4294967296 + 5 = 8589934597. Keys stay distinct as long
        // as a place fits into 32 bits.
        EXPECT_EQ(store.number("SELECT COUNT(*) FROM page_figure_texts t JOIN page_figures f ON t.key=(f.crawl<<32)+f.place"),
                  store.number("SELECT COUNT(*) FROM page_figures"))
            << "every row has its texts";
        // Neither the table set aside during the upgrade nor the index that the first earlier form
        // brought along may remain.
        EXPECT_EQ(store.number("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('former_page_figures','figures_by_url')"),
                  0);
        expectSameAnswers(test::screenAnswers(store), before);
        CrawlStore fresh((dir.path() / "fresh.sqlite").string());
        const auto upgraded = schemaObjects(store);
        for (const auto& object : schemaObjects(fresh))
            EXPECT_TRUE(upgraded.contains(object)) << object.first << " " << object.second;
    }
}

// The script copies the findings out through the issue_rows view before dropping it, and only then
// gives the copy that name, since a table and a view cannot share one. Opening the file has to
// reverse this: split the rows into finding_rows and finding_kinds and make issue_rows a view
// again. The trigger in the script deletes a crawl's kept report on each insert into the old
// table, which is why the kept reports are counted before and after.
TEST(LayoutConversion, FindingsWithAllTheirTextsOnEveryRowAreKeptBySetOnOpen)
{
    // The findings as a store of the compact layout kept them, every row with all its texts, with
    // the indexes, a trigger and a view that named their table.
    const std::string former =
        "CREATE TABLE current_findings(crawl INTEGER NOT NULL, page INTEGER NOT NULL, type TEXT NOT NULL, severity "
        "TEXT NOT NULL, category TEXT NOT NULL, explanation TEXT NOT NULL, evidence TEXT NOT NULL, fix TEXT NOT NULL, "
        "PRIMARY KEY(crawl,page,type)) WITHOUT ROWID;"
        "INSERT INTO current_findings SELECT crawl,page,type,severity,category,explanation,evidence,fix FROM "
        "issue_rows;"
        "DROP VIEW issues;DROP VIEW issue_rows;DROP TABLE finding_rows;DROP TABLE finding_kinds;"
        "ALTER TABLE current_findings RENAME TO issue_rows;"
        "CREATE INDEX issue_types ON issue_rows(crawl,type,severity,category);"
        "CREATE INDEX issue_severities ON issue_rows(crawl,severity);"
        "CREATE INDEX issue_pages ON issue_rows(crawl,page,severity);"
        "CREATE TRIGGER report_stale_on_finding AFTER INSERT ON issue_rows BEGIN DELETE FROM crawl_reports WHERE "
        "crawl=NEW.crawl; END;"
        "CREATE VIEW issues AS SELECT c.id AS session,a.url AS url,i.type AS type FROM issue_rows i JOIN crawls c ON "
        "c.key=i.crawl JOIN addresses a ON a.id=i.page;";
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    std::string screens, history;
    std::int64_t findings = 0;
    // Both counts come back as one row, so a single comparison covers them.
    const std::string kept = "SELECT (SELECT COUNT(*) FROM crawl_reports),(SELECT COUNT(*) FROM issue_group_crawls)";
    std::vector<std::vector<std::string>> keptBefore;
    {
        CrawlStore store(path);
        store.recover();
        test::fillFixtureCrawls(store);
        screens = test::screenAnswers(store);
        history = test::historyAndStrategyAnswers(store);
        // Gives crawl_reports a row that could be lost. It has to happen before the counts are
        // taken.
        CrawlReports(store).keepReport("fixture");
        findings = store.number("SELECT COUNT(*) FROM issue_rows");
        keptBefore = store.rows(kept);
    }
    {
        sqlite::Connection raw(path);
        raw.execute(former);
    }
    CrawlStore store(path);
    // Looks for the table set aside during the upgrade, the three old indexes, and an issue_rows
    // that is anything but a view.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('former_issue_rows','issue_types',"
                           "'issue_severities','issue_pages') OR (name='issue_rows' AND type<>'view')"),
              0);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM finding_rows"), findings);
    // Being strictly smaller needs at least two findings in the fixture crawls that share a set.
    // Equal numbers would mean that nothing was shared.
    EXPECT_LT(store.number("SELECT COUNT(*) FROM finding_kinds"), findings) << "each set of texts once";
    EXPECT_EQ(store.rows(kept), keptBefore) << "the kept reports and issue groups still hold";
    expectSameAnswers(test::screenAnswers(store), screens);
    expectSameAnswers(test::historyAndStrategyAnswers(store), history);
    CrawlStore fresh((dir.path() / "fresh.sqlite").string());
    const auto upgraded = schemaObjects(store);
    for (const auto& object : schemaObjects(fresh))
        EXPECT_TRUE(upgraded.contains(object)) << object.first << " " << object.second;
}

// The script spells out what the current tables hold as numbers: addresses become their text, and
// link types 0, 1 and the rest become three phrases. Opening the file has to map each text back to
// its number, so that 'Broken image reference' becomes 1 again.
TEST(LayoutConversion, TheIssueOrderAndFindingLinksKeyedByAddressTextAreConvertedOnOpen)
{
    // The order and the links as files kept them before, each row keyed by its addresses' text.
    const std::string former =
        "CREATE TABLE text_order(crawl INTEGER NOT NULL, rank INTEGER NOT NULL, type TEXT NOT NULL, url TEXT NOT "
        "NULL, page INTEGER NOT NULL, PRIMARY KEY(crawl,rank,type,url)) WITHOUT ROWID;"
        "INSERT INTO text_order SELECT o.crawl,o.rank,COALESCE(NULLIF(o.type,''),n.type),a.url,o.page FROM "
        "issue_order o JOIN addresses a ON a.id=o.page LEFT JOIN issue_order_types n ON n.crawl=o.crawl AND "
        "n.place=o.type_place;"
        "DROP TABLE issue_order;DROP TABLE issue_order_types;ALTER TABLE text_order RENAME TO issue_order;"
        "CREATE TABLE text_links(crawl INTEGER NOT NULL, type TEXT NOT NULL, source TEXT NOT NULL, target TEXT NOT "
        "NULL, anchor TEXT NOT NULL, page INTEGER NOT NULL, PRIMARY KEY(crawl,type,source,target,anchor)) WITHOUT "
        "ROWID;"
        "INSERT INTO text_links SELECT l.crawl,CASE l.type WHEN 0 THEN 'Broken internal link' WHEN 1 THEN 'Broken "
        "image reference' ELSE 'Redirected internal link' END,s.url,t.url,l.anchor,l.page FROM finding_links l JOIN "
        "addresses s ON s.id=l.source JOIN addresses t ON t.id=l.page;"
        "DROP TABLE finding_links;ALTER TABLE text_links RENAME TO finding_links;";
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    std::string screens;
    std::vector<std::vector<std::string>> ordered;
    // A type stands either in the row itself or, when that is empty, in issue_order_types under
    // the row's crawl and type_place. Reading the resolved texts makes the comparison independent
    // of how places are numbered, and sorting by all four columns makes it independent of storage
    // order.
    const std::string order = "SELECT o.crawl,o.rank,COALESCE(NULLIF(o.type,''),n.type),a.url FROM issue_order o JOIN "
                              "addresses a ON a.id=o.page LEFT JOIN issue_order_types n ON n.crawl=o.crawl AND "
                              "n.place=o.type_place ORDER BY 1,2,3,4";
    // The type is read as its stored number here, so a phrase mapped back to the wrong number
    // shows up as a difference.
    const std::string links = "SELECT l.crawl,l.type,s.url,t.url,l.anchor FROM finding_links l JOIN addresses s ON "
                              "s.id=l.source JOIN addresses t ON t.id=l.page ORDER BY 1,2,3,4,5";
    std::vector<std::vector<std::string>> linked;
    {
        CrawlStore store(path);
        store.recover();
        test::fillFixtureCrawls(store);
        screens = test::screenAnswers(store);
        ordered = store.rows(order);
        linked = store.rows(links);
    }
    // Two empty lists would compare equal and prove nothing, so both must hold rows before the
    // file is changed.
    ASSERT_FALSE(ordered.empty());
    ASSERT_FALSE(linked.empty());
    {
        sqlite::Connection raw(path);
        raw.execute(former);
    }
    CrawlStore store(path);
    // The tables keyed by text have none of these columns, so finding them shows that the tables
    // were really rebuilt and not just read in their old form.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pragma_table_info('issue_order') WHERE name IN ('place','type_place')"),
              2);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pragma_table_info('finding_links') WHERE name='source_place'"), 1);
    EXPECT_EQ(store.rows(order), ordered);
    EXPECT_EQ(store.rows(links), linked);
    expectSameAnswers(test::screenAnswers(store), screens);
}

TEST(LayoutConversion, AFormerFileWithTheMapsNarrowRowsConvertsAndMakesThemAgain)
{
    test::TempDir dir;
    const auto path = formerFile(dir);
    {
        // As the former store kept them for its finished crawls, keyed by the old page rowids.
        sqlite::Connection raw(path.string());
        // Adding 1000 moves the keys away from the page rowids, so the page with rowid 5 gets seq
        // 1005. Rows carried over unchanged would then not match the pages they belong to in the
        // join below. Pages without figures get 0 issues.
        raw.execute("CREATE TABLE map_rows(session TEXT NOT NULL, seq INTEGER NOT NULL, url TEXT NOT NULL, parent TEXT "
                    "NOT NULL, state TEXT NOT NULL, status INTEGER NOT NULL, duration REAL NOT NULL, issues INTEGER "
                    "NOT NULL, resource INTEGER NOT NULL, PRIMARY KEY(session,seq)) WITHOUT ROWID;"
                    "INSERT INTO map_rows SELECT p.session,p.rowid+1000,p.url,p.parent,p.state,p.status,p.duration,"
                    "COALESCE(f.issues,0),p.source='resource' FROM pages p LEFT JOIN page_figures f ON "
                    "f.session=p.session AND f.url=p.url WHERE p.session IN (SELECT session FROM figure_sessions)");
    }
    CrawlStore store(path.string());
    countAgain(store);
    expectSameAnswers(test::screenAnswers(store), readAll(fixture / "former-layout-answers.txt"));
    const auto finishedPages = store.number("SELECT COUNT(*) FROM page_rows WHERE crawl IN (SELECT crawl FROM "
                                            "figure_sessions)");
    EXPECT_GT(finishedPages, 0);
    // A map row counts only if its number, crawl and address all agree with one page. Reaching the
    // full number therefore means that every page of a finished crawl has its row under the new
    // rowid.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM map_rows m JOIN page_rows p ON p.rowid=m.seq AND p.crawl=m.crawl AND "
                           "p.url=m.url"),
              finishedPages);
}

TEST(LayoutConversion, AFailedConversionLeavesTheFileAsItWasAndOpensNothing)
{
    test::TempDir dir;
    const auto path = formerFile(dir);
    {
        // A table of the file's own whose name the current layout already uses.
        sqlite::Connection raw(path.string());
        // The conversion fails when it tries to create its own page_rows, and SQLite's words for
        // that appear inside the expected message.
        raw.run("CREATE TABLE page_rows(x)");
    }
    // Taken after the raw connection has closed, so the added table is part of the bytes that must
    // survive.
    const auto before = readAll(path);
    try {
        CrawlStore store(path.string());
        FAIL() << "opened a file that could not be converted";
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.kind(), TalvixError::Kind::database);
        EXPECT_EQ(error.message(), "The crawl database could not be brought to its new layout (table page_rows already "
                                   "exists). The file was left as it was.");
    }
    EXPECT_EQ(readAll(path), before);
    // The empty suffix stands for the working file itself, the others for the files SQLite may
    // keep beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".converting" + suffix)) << suffix;
    // The file still counts as being of the former layout, so a later opening tries the conversion
    // again.
    EXPECT_TRUE(LayoutConversion::needed(path.string()));
}

// A path with no file, an empty file and a file that is no database all give false instead of
// throwing, so the question can be asked about any of them before a store is opened.
TEST(LayoutConversion, OnlyFilesOfTheFormerLayoutNeedIt)
{
    test::TempDir dir;
    EXPECT_FALSE(LayoutConversion::needed((dir.path() / "missing.sqlite").string()));
    EXPECT_FALSE(LayoutConversion::needed(dir.write("empty.sqlite", "").string()));
    EXPECT_FALSE(LayoutConversion::needed(dir.write("text.sqlite", std::string(4096, 'x')).string()));
    const auto current = (dir.path() / "current.sqlite").string();
    {
        // Constructing the store is enough to write the current layout into a new file.
        CrawlStore store(current);
    }
    EXPECT_FALSE(LayoutConversion::needed(current));
}

} // namespace
} // namespace talvix
