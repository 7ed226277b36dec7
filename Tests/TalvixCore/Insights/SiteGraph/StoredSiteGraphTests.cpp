#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Store/CrawlStore/StoreFixtures.h"

namespace talvix {
namespace {

using State = SiteGraph::NodeState;

// A crawl of a.test: the seed, a page, an image, a sitemap entry, a page still being fetched and
// a page found under a page the crawl never stored.
void craft(CrawlStore& store)
{
    store.saveSession(test::makeSession());
    store.discover(test::session, "https://a.test/", 0, false);
    store.discover(test::session, "https://a.test/blog/one", 1, false, "https://a.test/");
    store.discover(test::session, "https://a.test/logo.png", 1, false, "https://a.test/", DiscoverySource::resource);
    store.discover(test::session, "https://a.test/listed", -1, true);
    store.discover(test::session, "https://a.test/busy", 1, false, "https://a.test/");
    store.discover(test::session, "https://a.test/orphan", 2, false, "https://a.test/gone");
    store.savePage(test::session, test::htmlPage("https://a.test/", "", 0), {},
                   {test::issue("https://a.test/", "Missing H1"), test::issue("https://a.test/", "Thin content")});
    auto missing = test::htmlPage("https://a.test/blog/one");
    missing.status = 404;
    missing.responseTime = 0.5;
    store.savePage(test::session, missing, {}, {});
    store.run("UPDATE pages SET state='fetching' WHERE url='https://a.test/busy'");
}

void expectCraftedTree(const SiteGraph& graph)
{
    ASSERT_EQ(graph.count(), 5);
    const auto& nodes = graph.nodes();
    EXPECT_EQ(nodes[0].url, "https://a.test/");
    EXPECT_EQ(nodes[0].state, State::done);
    EXPECT_EQ(nodes[0].issues, 2);
    EXPECT_FALSE(nodes[0].viaSitemap);
    EXPECT_EQ(nodes[1].state, State::failed);
    EXPECT_EQ(nodes[1].status, 404);
    EXPECT_DOUBLE_EQ(nodes[1].responseTime, 0.5);
    EXPECT_EQ(nodes[1].parent, 0);
    EXPECT_EQ(nodes[2].url, "https://a.test/listed");
    EXPECT_TRUE(nodes[2].viaSitemap);
    EXPECT_EQ(nodes[3].state, State::queued); // the stored "fetching" never finished
    EXPECT_EQ(nodes[4].parent, 0);           // its parent is not in the tree
    EXPECT_EQ(nodes[4].level, 1);
    EXPECT_EQ(graph.node("https://a.test/logo.png"), std::nullopt);
    EXPECT_EQ(graph.sectionLabel(nodes[1].section), "/blog/");
    // The start page answered as an HTML page; the 404 under /blog/ is no page of its section.
    EXPECT_TRUE(nodes[0].page);
    EXPECT_FALSE(nodes[1].page);
    EXPECT_EQ(graph.sections()[static_cast<std::size_t>(nodes[1].section)].count, 1);
    EXPECT_EQ(graph.sections()[static_cast<std::size_t>(nodes[1].section)].pages, 0);
}

TEST(StoredSiteGraph, RebuildsTheLiveTreeFromTheRows)
{
    CrawlStore store(":memory:");
    craft(store);
    expectCraftedTree(siteGraph(store, test::session, "https://a.test/"));
}

TEST(StoredSiteGraph, FinishedCrawlsReadTheirNarrowRowsAndKeepThemCurrent)
{
    CrawlStore store(":memory:");
    craft(store);
    const auto live = store.mapRows(test::session);
    store.computeMetrics(test::session);
    EXPECT_EQ(
        store.number("SELECT COUNT(*) FROM map_rows WHERE crawl=(SELECT key FROM crawls WHERE id=?)", {test::session}),
        6);
    EXPECT_EQ(store.mapRows(test::session), live);
    expectCraftedTree(siteGraph(store, test::session, "https://a.test/"));

    // A finding written after the end counts on the map at once.
    store.insertIssue(test::session, test::issue("https://a.test/blog/one", "Broken page"));
    EXPECT_EQ(store.rows("SELECT issues FROM map_rows WHERE url='https://a.test/blog/one'"), (test::Rows{{"1"}}));
    EXPECT_EQ(siteGraph(store, test::session, "https://a.test/").nodes()[1].issues, 1);

    // A page written afterwards makes the narrow rows stale: the pages are read again.
    store.discover(test::session, "https://a.test/late", 1, false, "https://a.test/");
    const auto rows = store.mapRows(test::session);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.back().url, "https://a.test/late");

    store.deleteSession(test::session);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM map_rows"), 0);
}

TEST(StoredSiteGraph, StoreFailuresPassThrough)
{
    CrawlStore store(":memory:");
    store.run("DROP TABLE page_rows");
    EXPECT_THROW(siteGraph(store, test::session, "https://a.test/"), TalvixError);
}

} // namespace
} // namespace talvix
