/*
 * Takes an in-memory store through the life of a crawl's addresses: discover offers them, claim
 * and claimNext hand them out and turn them from queued to fetching, and resetFetching queues them
 * again. Results are checked both through the store's own calls and by reading the rows with SQL.
 * The constant session names the crawl in use, and a second one called "other" shows that calls
 * stay within their crawl. One test covers the list of saved sessions instead.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

TEST(Sessions, SavedSessionBecomesNewestAndDamagedRowIsSkipped)
{
    CrawlStore store(":memory:");
    const auto a = test::makeSession("a", "https://a.test/");
    const auto b = test::makeSession("b", "https://b.test/");
    store.saveSession(a);
    store.saveSession(b);
    // The JSON text breaks off after the first key, so the row exists but cannot be read as a
    // session.
    store.run("INSERT INTO sessions VALUES('broken','https://c.test/','{\"id\":')");
    // Saving a again moves it ahead of b, since the list runs from the latest save to the
    // earliest.
    store.saveSession(a);
    EXPECT_EQ(store.sessions(), (std::vector<CrawlSession>{a, b}));
    const auto list = store.sessionList();
    ASSERT_EQ(list.unreadable.size(), 1u);
    EXPECT_EQ(list.unreadable[0].id, "broken");
    EXPECT_EQ(store.session("b"), b);
    // An unknown id gives no value, while a row that exists but cannot be read throws.
    EXPECT_EQ(store.session("none"), std::nullopt);
    EXPECT_ANY_THROW(store.session("broken"));
}

TEST(Frontier, DiscoveryKeepsSmallestNonNegativeDepthAndFirstOrigin)
{
    CrawlStore store(":memory:");
    // A depth of -1 stands for an address that no link has reached yet.
    EXPECT_TRUE(store.discover(session, "https://a.test/s", -1, true));
    // The result is false because the address is known, yet the row still changes: depth 3
    // replaces -1, while the source stays "sitemap" and the parent stays empty.
    EXPECT_FALSE(store.discover(session, "https://a.test/s", 3, false, "https://a.test/"));
    EXPECT_TRUE(store.discover(session, "https://a.test/k", 2, false, "https://a.test/"));
    EXPECT_FALSE(store.discover(session, "https://a.test/k", 5, false, "https://a.test/x"));
    // Neither 5 nor -1 replaces the depth 2, but this call still sets the sitemap flag, so the row
    // ends as 2 and 1 with its first parent.
    EXPECT_FALSE(store.discover(session, "https://a.test/k", -1, true));
    EXPECT_TRUE(store.discover(session, "https://a.test/", 0, false));
    // The parent is stored as an id into addresses, and the left join keeps rows that have none.
    EXPECT_EQ(store.rows("SELECT p.url,p.depth,p.sitemap,p.source,COALESCE(a.url,''),p.state FROM page_rows p LEFT "
                         "JOIN addresses a ON a.id=p.parent ORDER BY p.rowid"),
              (Rows{{"https://a.test/s", "3", "1", "sitemap", "", "queued"},
                    {"https://a.test/k", "2", "1", "link", "https://a.test/", "queued"},
                    {"https://a.test/", "0", "0", "seed", "", "queued"}}));
}

TEST(Frontier, ClaimsShallowestFirstAndSitemapOnlyRowsLast)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/two", 2, false, "https://a.test/");
    store.discover(session, "https://a.test/sitemap-only", -1, true);
    store.discover(session, "https://a.test/", 0, false);
    store.discover(session, "https://a.test/two-b", 2, false, "https://a.test/");
    store.discover(session, "https://a.test/style.css", 1, false, "https://a.test/", DiscoverySource::resource);
    store.discover("other", "https://b.test/", 0, false);
    std::vector<std::string> order;
    // With true, pages and resources share one queue. Depths 0, 1, 2, 2 come first and -1 last,
    // although -1 is the smallest number.
    while (const auto claimed = store.claimNext(session, true)) {
        EXPECT_EQ(claimed->page.state, "fetching");
        order.push_back(claimed->page.url + (claimed->resource ? " (resource)" : ""));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"https://a.test/", "https://a.test/style.css (resource)", "https://a.test/two",
                                        "https://a.test/two-b", "https://a.test/sitemap-only"}));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages WHERE session=? AND state='fetching'", {session}), 5);
    // The address of the other crawl has depth 0 and still stays queued.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages WHERE session='other' AND state='queued'"), 1);
}

TEST(Frontier, ClaimedRecordCarriesDepthAndSitemapFlag)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/s", -1, true);
    const auto claimed = store.claim(session);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->depth, -1);
    EXPECT_TRUE(claimed->inSitemap);
    EXPECT_EQ(claimed->state, "fetching");
    // The single row is now fetching, so nothing is left to claim.
    EXPECT_EQ(store.claim(session), std::nullopt);
}

TEST(Frontier, ResourceOnlyClaimsAndPendingWork)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/page", 1, false, "https://a.test/");
    // With false only resources may be handed out, so the queued page is passed over and stays
    // queued.
    EXPECT_EQ(store.claimNext(session, false), std::nullopt);
    EXPECT_TRUE(store.hasPendingWork(session, true));
    EXPECT_FALSE(store.hasPendingWork(session, false));
    store.discover(session, "https://a.test/a.png", 1, false, "https://a.test/", DiscoverySource::resource);
    const auto resource = store.claimNext(session, false);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->page.url, "https://a.test/a.png");
    // Nothing more is queued for this kind of claim, but a row in the fetching state still counts
    // as pending.
    EXPECT_TRUE(store.hasPendingWork(session, false)) << "a resource is being fetched";
    store.resetFetching(session);
    EXPECT_EQ(store.rows("SELECT state FROM pages WHERE url='https://a.test/a.png'"), (Rows{{"queued"}}));
}

TEST(Frontier, Counts)
{
    CrawlStore store(":memory:");
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"q", "queued", "link"},  {"f", "fetching", "link"}, {"d", "done", "link"},        {"e", "error", "link"},
        {"b", "blocked", "link"}, {"r", "done", "resource"}, {"rq", "queued", "resource"},
    };
    for (const auto& [url, state, source] : rows) {
        store.run("INSERT INTO pages(session,url,depth,state,source) VALUES(?,?,1,?,?)", {session, url, state, source});
    }
    EXPECT_EQ(store.claimedPageCount(session), 3);
    // Both "q" and "rq" are queued, but the resource is left out of the page count.
    EXPECT_EQ(store.queuedPageCount(session), 1);
}

TEST(Frontier, QueryVariantCountTakesExactlyThePrefix)
{
    CrawlStore store(":memory:");
    for (const char* url : {"https://a.test/a?x=1", "https://a.test/a?", "https://a.test/a", "https://a.test/ab",
                            "https://a.test/a?y=2&z=3"})
        store.discover(session, url, 1, false, "https://a.test/");
    EXPECT_EQ(store.queryVariantCount(session, "https://a.test/a?"), 3);
    EXPECT_EQ(store.queryVariantCount(session, "https://a.test/a"), 5);
    EXPECT_EQ(store.queryVariantCount("other", "https://a.test/a?"), 0);
}

TEST(Frontier, MarkRequestStoresTheStartTime)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/", 0, false);
    store.markRequest(session, "https://a.test/");
    // Marking an address that was never discovered must not throw.
    store.markRequest(session, "https://a.test/unknown");
    // An empty text casts to 0 in SQLite, so a start time that was not stored fails here.
    EXPECT_GT(store.number("SELECT CAST(fetch_started AS INTEGER) FROM pages"), 1700000000);
}

} // namespace
} // namespace talvix
