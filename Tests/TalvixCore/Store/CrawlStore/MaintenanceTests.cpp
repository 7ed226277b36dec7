#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::Rows;

// The id is built from the project, so a.test gets "a.test-check" and two projects can't clash.
// The second column holds the project key by which the deletions find the row.
void addSpeedCheck(CrawlStore& store, const std::string& project)
{
    store.deleteSpeed("nothing"); // creates the table
    store.run("INSERT INTO speed_checks VALUES(?,?,'u','phone',0,'{}','[]')", {project + "-check", project});
}

// Leaves a crawl with one saved page and rows in the tables that the deletion test walks. The
// metrics come last because they are worked out from the page and link saved before them. The
// link's target is not saved as a page, so a crawl counts as one page.
void fillCrawl(CrawlStore& store, const std::string& id, const std::string& seed)
{
    store.saveSession(test::makeSession(id, seed));
    store.discover(id, seed, 0, false);
    auto page = test::htmlPage(seed, "", 0);
    store.savePage(id, page, {PageLink(seed + "x", "", "link")}, {test::issue(seed, "Missing H1")});
    store.saveExternal(id, "https://x.test/", 200, "");
    store.saveSitemapFile(id, SitemapFile{seed + "sitemap.xml", 200, "urlset", 1, 10, "", true, "robots.txt"});
    store.saveSitemapEntries(id, seed + "sitemap.xml", {{seed, ""}});
    store.computeMetrics(id);
}

TEST(ProjectKey, TheOriginWithoutSchemeHostLowerCasedWithoutOneLeadingWww)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://WWW.Example.COM/path", "example.com"},
        {"example.com", "example.com"},
        {"WWW.Example.com", "example.com"},
        {"https://www.www.a.test/", "www.a.test"},
        {"https://a.www.test/", "a.www.test"},
        // A port that is not the scheme's default makes another site; the default adds nothing.
        {"http://b.test:8080/", "b.test:8080"},
        {"http://127.0.0.1:8741/", "127.0.0.1:8741"},
        {"http://127.0.0.1:8742/shop", "127.0.0.1:8742"},
        {"http://127.0.0.1:9/", "127.0.0.1:9"},
        {"http://127.0.0.1/", "127.0.0.1"},
        {"http://b.test:80/", "b.test"},
        {"https://b.test:443/", "b.test"},
        {"HTTPS://B.test:443/", "b.test"},
        {"https://b.test:80/", "b.test:80"},
        {"http://b.test:443/", "b.test:443"},
        {"https://WWW.B.test:8443/", "b.test:8443"},
        {"http://[::1]:8080/", "[::1]:8080"},
        // A key is its own key.
        {"b.test:8080", "b.test:8080"},
        {"127.0.0.1:8741", "127.0.0.1:8741"},
        {"[::1]:8080", "[::1]:8080"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(ProjectInfo::key(text), key) << text;
}

TEST(Projects, SaveReadAndTolerantDecoding)
{
    CrawlStore store(":memory:");
    EXPECT_TRUE(store.projects().empty());
    ProjectInfo info("a.test");
    info.clientName = "Client";
    info.notes = "Notes";
    store.saveProject(info);
    // Written past saveProject to get records with missing fields. Without a client name and notes
    // b.test still reads as a plain project; c.test lacks its host and is left out, so two of the
    // three rows come back.
    store.run("INSERT INTO projects VALUES('b.test','{\"host\":\"b.test\"}')");
    store.run("INSERT INTO projects VALUES('c.test','{\"clientName\":\"no host\"}')");
    const auto projects = store.projects();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects.at("a.test"), info);
    EXPECT_EQ(projects.at("b.test"), ProjectInfo("b.test"));
    // Fields are written in name order and the unset logo is left out, so the exact text can be
    // compared.
    EXPECT_EQ(store.rows("SELECT data FROM projects WHERE host='a.test'"),
              (Rows{{"{\"clientName\":\"Client\",\"host\":\"a.test\",\"notes\":\"Notes\"}"}}));
}

TEST(Projects, LogoRoundTripsAsBase64)
{
    CrawlStore store(":memory:");
    ProjectInfo info("a.test");
    // The length is given because the bytes hold a zero: without it the string would end after 8
    // of the 10 bytes and the test would miss binary content.
    info.logoPNG = std::string("\x89PNG\r\n\x1a\n\0\xff", 10);
    store.saveProject(info);
    EXPECT_EQ(store.projects().at("a.test").logoPNG, info.logoPNG);
    EXPECT_EQ(store.rows("SELECT json_extract(data,'$.logoPNG') FROM projects"), (Rows{{"iVBORw0KGgoA/w=="}}));
}

TEST(Maintenance, DeletingACrawlRemovesEveryRowAndTheLastOneTheSpeedChecks)
{
    CrawlStore store(":memory:");
    fillCrawl(store, "one", "https://www.a.test/");
    fillCrawl(store, "two", "https://a.test/");
    fillCrawl(store, "other", "https://b.test/");
    addSpeedCheck(store, "a.test");
    addSpeedCheck(store, "b.test");
    EXPECT_EQ(store.htmlPageCounts(), (std::map<std::string, std::int64_t>{{"one", 1}, {"other", 1}, {"two", 1}}));

    store.deleteSession("one");
    for (const char* table :
         {"pages", "links", "issues", "activity", "external", "page_metrics", "sitemap_files", "sitemap_urls"}) {
        EXPECT_EQ(store.number(std::string("SELECT COUNT(*) FROM ") + table + " WHERE session='one'"), 0) << table;
    }
    EXPECT_EQ(store.session("one"), std::nullopt);
    // The figures' texts are keyed by their row's crawl and place: only the other crawls' remain.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM page_figure_texts"), 2);
    // The key packs the crawl into the high bits and the place into the low 32. Two joined rows
    // out of two texts mean that no text is left without its figures.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM page_figure_texts t JOIN page_figures f ON t.key=(f.crawl<<32)+f.place"),
              2);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM speed_checks WHERE project='a.test'"), 1) << "the site has a crawl";
    store.deleteSession("two");
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM speed_checks WHERE project='a.test'"), 0);
    // An unknown id must be a quiet no-op: it doesn't throw, and the check of b.test stays.
    store.deleteSession("never existed");
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM speed_checks"), 1);
    store.compact();
}

TEST(Maintenance, CompactingGivesTheSpaceBackWithoutKeepingTheCopyInMemory)
{
    test::TempDir folder;
    CrawlStore store((folder.path() / "crawls.sqlite").string());
    // The 3000-character addresses make the rows large, so that deleting them empties whole
    // database pages.
    for (int i = 0; i < 40; ++i)
        fillCrawl(store, "crawl-" + std::to_string(i), "https://a.test/" + std::string(3000, 'x'));
    for (int i = 0; i < 40; ++i)
        store.deleteSession("crawl-" + std::to_string(i));
    // SQLite puts emptied pages on a free list. Unless there are some here, the zero after
    // compacting would prove nothing.
    ASSERT_GT(store.number("PRAGMA freelist_count"), 0);
    store.compact();
    EXPECT_EQ(store.number("PRAGMA freelist_count"), 0);
    // 2 is SQLite's value for MEMORY, the setting the connection must have once compact returns.
    EXPECT_EQ(store.number("PRAGMA temp_store"), 2); // savepoint journals stay in memory again
}

TEST(Maintenance, FailedDeletionLeavesTheCrawl)
{
    CrawlStore store(":memory:");
    fillCrawl(store, "one", "https://a.test/");
    // The trigger fires per deleted row, so it needs the link that fillCrawl saved. The page must
    // survive the refusal too, which holds only if the deletion is undone as a whole.
    store.run("CREATE TRIGGER refuse BEFORE DELETE ON link_rows BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_THROW(store.deleteSession("one"), TalvixError);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages WHERE session='one'"), 1);
    EXPECT_TRUE(store.session("one"));
}

TEST(Maintenance, DeletingAProjectTakesItsCrawlsOnly)
{
    CrawlStore store(":memory:");
    fillCrawl(store, "one", "https://www.a.test/");
    fillCrawl(store, "two", "https://a.test/b");
    fillCrawl(store, "other", "https://b.test/");
    fillCrawl(store, "other port", "https://a.test:8443/");
    addSpeedCheck(store, "a.test");
    addSpeedCheck(store, "a.test:8443");
    store.saveProject(ProjectInfo("a.test"));
    store.deleteProject("a.test");
    EXPECT_EQ(store.sessions().size(), 2u);
    EXPECT_TRUE(store.session("other port"));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM speed_checks"), 1);
    // No project was saved under this key, yet its crawl and speed check must go: deletion works
    // from the key, not from a saved record.
    store.deleteProject("a.test:8443");
    EXPECT_EQ(store.sessions().size(), 1u);
    EXPECT_TRUE(store.projects().empty());
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM speed_checks"), 0);
}

TEST(Maintenance, CheckpointEmptiesTheLogAndKeepsEverything)
{
    test::TempDir folder;
    const auto path = folder.path() / "crawls.sqlite";
    // SQLite names the write-ahead log after the database with "-wal" added.
    const auto log = std::filesystem::path(path.string() + "-wal");
    {
        // The block closes this store before the file is opened again, so the second store reads
        // what was really kept.
        CrawlStore store(path.string());
        for (int index = 0; index < 20; ++index)
            fillCrawl(store, "crawl" + std::to_string(index), "https://a" + std::to_string(index) + ".test/");
        ASSERT_GT(std::filesystem::file_size(log), 0u);
        store.checkpoint();
        // The store is still open here, so the log was cut to nothing by the checkpoint and not by
        // closing the connection.
        EXPECT_EQ(std::filesystem::file_size(log), 0u);
        EXPECT_EQ(store.sessions().size(), 20u);
        fillCrawl(store, "later", "https://later.test/"); // the store goes on writing
    }
    CrawlStore reopened(path.string());
    EXPECT_EQ(reopened.sessions().size(), 21u);
    // Twenty crawls and the later one, with one page each.
    EXPECT_EQ(reopened.number("SELECT COUNT(*) FROM pages"), 21);
}

} // namespace
} // namespace talvix
