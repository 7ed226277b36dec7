/*
 * Checks how sitemap files, their entries and the pages they offer to the crawl are stored and
 * read back. The tests write under plain session ids without saving a session first. Two of them
 * install a trigger that refuses one address, to show that saveSitemapEntries() writes its entries
 * and its page offers together or not at all.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The defaults describe a readable file announced in robots.txt; tests change the fields that
// matter to them.
SitemapFile file(const std::string& url, const std::string& kind = "urlset")
{
    return SitemapFile{.url = url,
                       .status = 200,
                       .kind = kind,
                       .entries = 2,
                       .bytes = 512,
                       .problem = "",
                       .inRobots = true,
                       .source = "robots.txt"};
}

TEST(SitemapTables, FilesComeBackInTheOrderLastSaved)
{
    CrawlStore store(":memory:");
    EXPECT_TRUE(store.sitemapFiles("s").empty());
    const auto a = file("https://a.test/a.xml");
    auto b = file("https://a.test/b.xml", "unreachable");
    b.status = 404;
    b.problem = "HTTP 404";
    b.inRobots = false;
    store.saveSitemapFile("s", a);
    store.saveSitemapFile("s", b);
    // Saving a again moves it behind b instead of adding a second copy or keeping its old place.
    // The raw query confirms this with two rows, b's 0 before a's 1.
    store.saveSitemapFile("s", a);
    // Belongs to another session and must not appear among the files of "s".
    store.saveSitemapFile("other", file("https://b.test/x.xml"));
    EXPECT_EQ(store.sitemapFiles("s"), (std::vector<SitemapFile>{b, a}));
    EXPECT_EQ(store.rows("SELECT in_robots FROM sitemap_file_rows WHERE crawl=(SELECT key FROM crawls WHERE id='s') "
                         "ORDER BY rowid"),
              (Rows{{"0"}, {"1"}}));
}

TEST(SitemapTables, EntriesKeepTheFirstLastmodPerSitemap)
{
    CrawlStore store(":memory:");
    // The same address twice in one list keeps the first date, 2024-01-01. Listed by b.xml as
    // well, it gets a second row with that sitemap's own empty date, so one sitemap's date never
    // fills in for another's. An empty list adds nothing.
    store.saveSitemapEntries(
        "s", "https://a.test/a.xml",
        {{"https://a.test/1", "2024-01-01"}, {"https://a.test/1", "2025-01-01"}, {"https://a.test/2", ""}});
    store.saveSitemapEntries("s", "https://a.test/b.xml", {{"https://a.test/1", ""}});
    store.saveSitemapEntries("s", "https://a.test/c.xml", {});
    EXPECT_EQ(store.rows("SELECT url,sitemap,lastmod FROM sitemap_urls ORDER BY url,sitemap"),
              (Rows{{"https://a.test/1", "https://a.test/a.xml", "2024-01-01"},
                    {"https://a.test/1", "https://a.test/b.xml", ""},
                    {"https://a.test/2", "https://a.test/a.xml", ""}}));
}

TEST(SitemapTables, FailingEntryLeavesNoneOfItsList)
{
    CrawlStore store(":memory:");
    // Entry rows hold the id of an address and not its text, so the trigger has to look the text
    // up. It fires on the second of three entries, when the first has already been inserted.
    store.run("CREATE TRIGGER refuse BEFORE INSERT ON sitemap_entry_rows WHEN (SELECT url FROM addresses WHERE "
              "id=NEW.address)='https://a.test/bad' BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_THROW(
        store.saveSitemapEntries("s", "https://a.test/a.xml",
                                 {{"https://a.test/1", ""}, {"https://a.test/bad", ""}, {"https://a.test/3", ""}}),
        TalvixError);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM sitemap_urls"), 0);
    // The store is usable afterwards: the failed transaction was rolled back.
    store.saveSitemapEntries("s", "https://a.test/a.xml", {{"https://a.test/1", ""}});
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM sitemap_urls"), 1);
}

// An offer of a page to the crawl's frontier, with a sitemap as its source.
FrontierOffer listed(const std::string& url, std::int64_t depth)
{
    FrontierOffer offer;
    offer.url = url;
    offer.depth = depth;
    offer.source = DiscoverySource::sitemap;
    return offer;
}

TEST(SitemapTables, ListedPagesJoinTheFrontierWithTheEntries)
{
    CrawlStore store(":memory:");
    // Puts the page into the frontier through a link at depth 2 before a sitemap lists it.
    store.discover("s", "https://a.test/known", 2, false, "https://a.test/");
    const std::vector<FrontierOffer> pages = {
        listed("https://a.test/known", -1),
        listed("https://a.test/new", -1),
        listed("https://a.test/", 0),
    };
    const auto added = store.saveSitemapEntries(
        "s", "https://a.test/a.xml", {{"https://a.test/known", ""}, {"https://a.test/new", "2024-01-01"}}, pages);
    // There is one answer per offer, in the order given: true where the page was new to the
    // frontier. The known page keeps its depth 2 and its source "link" and is just marked as
    // listed in a sitemap, while the new ones take the offered depth, -1 included.
    EXPECT_EQ(added, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(store.rows("SELECT url,depth,sitemap,source FROM page_rows ORDER BY rowid"),
              (Rows{{"https://a.test/known", "2", "1", "link"},
                    {"https://a.test/new", "-1", "1", "sitemap"},
                    {"https://a.test/", "0", "1", "sitemap"}}));
    // The offers do not create entries: three pages were offered, but the sitemap listed two.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM sitemap_urls"), 2);
}

TEST(SitemapTables, FailingOfferLeavesNeitherEntriesNorPages)
{
    CrawlStore store(":memory:");
    // This time the entry list is acceptable and the second page offer fails. The entry and the
    // first page, both valid on their own, must be undone with it.
    store.run("CREATE TRIGGER refuse BEFORE INSERT ON page_rows WHEN NEW.url='https://a.test/bad' "
              "BEGIN SELECT RAISE(ABORT,'refused'); END");
    const std::vector<FrontierOffer> pages = {
        listed("https://a.test/1", -1),
        listed("https://a.test/bad", -1),
    };
    EXPECT_THROW(store.saveSitemapEntries("s", "https://a.test/a.xml", {{"https://a.test/1", ""}}, pages), TalvixError);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM sitemap_urls"), 0);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages"), 0);
}

} // namespace
} // namespace talvix
