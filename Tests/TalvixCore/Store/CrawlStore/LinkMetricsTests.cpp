/*
 * Stores tiny crawls whose link graph can be worked out on paper, runs the metrics over them and
 * compares what lands in the store. Scores are checked against a separate iteration written in the
 * test, and a finished file store is checked against a finished in-memory one. The pages have to
 * be stored before the metrics are computed, because the expected figures cover the whole graph.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

TEST(LinkMetrics, ScoresFollowTheRankOfAKnownGraph)
{
    // a -> b, a -> c, b -> c, c -> a, d dangling (linked from c); self and duplicate links ignored.
    CrawlStore store(":memory:");
    // The four pages are a, b, c and d in the same order as the indexes 0 to 3 used below.
    const std::string a = "https://a.test/a", b = "https://a.test/b", c = "https://a.test/c", d = "https://a.test/d";
    // Only b and c may count for a: besides the self link and the second link to b, the link to
    // another website and the canonical to d must also leave the rank alone.
    test::storePage(store, test::htmlPage(a),
                    {PageLink(b, "1", "link"), PageLink(b, "2", "link"), PageLink(c, "", "link"),
                     PageLink(a, "", "link"), PageLink("https://x.test/", "", "link"), PageLink(d, "", "canonical")});
    test::storePage(store, test::htmlPage(b), {PageLink(c, "", "link")});
    test::storePage(store, test::htmlPage(c), {PageLink(a, "", "link"), PageLink(d, "", "link")});
    test::storePage(store, test::htmlPage(d));
    store.computeMetrics(session);

    // The same iteration by hand.
    std::vector<std::vector<int>> out = {{1, 2}, {2}, {0, 3}, {}};
    // In the first round a, b and d each reach 0.196875 and c reaches 0.409375, so the ranks still
    // add up to 1.
    std::vector<double> rank(4, 0.25);
    for (int iteration = 0; iteration < 30; ++iteration) {
        std::vector<double> next(4, 0.15 / 4);
        double dangling = 0;
        for (int j = 0; j < 4; ++j) {
            if (out[j].empty()) dangling += rank[j];
            for (const int target : out[j])
                next[target] += rank[j] * 0.85 / out[j].size();
        }
        // A page without links hands its rank to all four pages evenly. In the first round d holds
        // 0.25, so each page gains 0.85 * 0.25 / 4 = 0.053125.
        for (auto& value : next)
            value += 0.85 * dangling / 4;
        rank = next;
    }
    // Scores are spread over the logarithm of the rank, so the lowest rank gives 1 and the highest
    // gives 100.
    const double lo = std::log(*std::min_element(rank.begin(), rank.end()));
    const double hi = std::log(*std::max_element(rank.begin(), rank.end()));
    const std::vector<std::string> urls = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        const auto metric = store.pageMetric(session, urls[i]);
        ASSERT_TRUE(metric);
        EXPECT_NEAR(metric->linkScore, 1 + 99 * (std::log(rank[i]) - lo) / (hi - lo), 1e-9) << urls[i];
    }
    // The other website is a link target only, so it gets no metric.
    EXPECT_EQ(store.pageMetric(session, "https://x.test/"), std::nullopt);
    const auto first = store.rows("SELECT url,link_score,rank FROM page_metrics ORDER BY url");
    // Computing again must replace the rows with equal ones, neither adding to them nor starting
    // from the earlier ranks.
    store.computeMetrics(session);
    EXPECT_EQ(store.rows("SELECT url,link_score,rank FROM page_metrics ORDER BY url"), first);
}

// A store on a file reads the metrics' pages and links on a connection of its own while the
// finishing rules run; an in-memory store reads them inline. Both must store the same figures.
TEST(LinkMetrics, FinishingOnAFileStoresWhatInlineFinishingStores)
{
    // Two pages share the title Home and one linked page answers 404, which gives the finishing
    // rules something to find besides the ranks.
    const auto fill = [](CrawlStore& store) {
        store.saveSession(test::makeSession(session, "https://a.test/"));
        auto broken = test::htmlPage("https://a.test/gone", "Gone");
        broken.status = 404;
        test::storePage(store, test::htmlPage("https://a.test/", "Home", 0),
                        {PageLink("https://a.test/b", "B", "link"), PageLink("https://a.test/gone", "G", "link"),
                         PageLink("https://a.test/img.png", "", "image")});
        test::storePage(store, test::htmlPage("https://a.test/b", "Home"),
                        {PageLink("https://a.test/", "Home", "link"), PageLink("https://a.test/c", "C", "link")});
        test::storePage(store, test::htmlPage("https://a.test/c", "C"), {PageLink("https://a.test/b", "B", "link")});
        test::storePage(store, broken);
    };
    // Every query has an order, so the comparison does not depend on how either store laid out its
    // rows.
    const auto figures = [](CrawlStore& store) {
        return std::vector<Rows>{
            store.rows("SELECT url,link_score,rank,weight,requests FROM page_metrics ORDER BY url"),
            store.rows("SELECT url,inbound,outbound,score,html,status,issues,flagged,words FROM page_figures "
                       "ORDER BY url"),
            store.rows("SELECT url,type,evidence FROM issues ORDER BY url,type")};
    };
    CrawlStore inMemory(":memory:");
    fill(inMemory);
    inMemory.finalize(session, "https://a.test/");
    test::TempDir dir;
    CrawlStore onFile(dir.file("c.sqlite").string());
    fill(onFile);
    onFile.finalize(session, "https://a.test/");
    const auto expected = figures(inMemory);
    // Two empty results would be equal too, so the page figures must hold rows before the
    // comparison means anything.
    EXPECT_FALSE(expected[1].empty());
    EXPECT_EQ(figures(onFile), expected);
}

TEST(LinkMetrics, SinglePageAndPairScore100)
{
    // With one page, or two linking to each other, all ranks are equal and the logarithmic spread
    // is zero. The formula would divide zero by zero, so the score has to be a fixed 100.
    for (const bool pair : {false, true}) {
        CrawlStore store(":memory:");
        test::storePage(store, test::htmlPage("https://a.test/a"),
                        pair ? std::vector<PageLink>{PageLink("https://a.test/b", "", "link")}
                             : std::vector<PageLink>{});
        if (pair)
            test::storePage(store, test::htmlPage("https://a.test/b"), {PageLink("https://a.test/a", "", "link")});
        store.computeMetrics(session);
        for (const auto& row : store.rows("SELECT link_score FROM page_metrics")) {
            EXPECT_EQ(row[0], "100.0");
        }
        if (!pair) {
            EXPECT_EQ(store.rows("SELECT rank FROM page_metrics"), (Rows{{"1.0"}}));
        }
    }
}

// The image is linked twice but adds its 500 bytes once, to a total of 1500. The script was never
// stored, so it adds no bytes but is still a request: page, image and script make 3.
TEST(LinkMetrics, WeightCountsStoredResourcesOnceAndRequestsEveryTarget)
{
    CrawlStore store(":memory:");
    auto image = test::htmlPage("https://a.test/i.png");
    image.contentType = "image/png";
    image.bytes = 500;
    test::storePage(store, image);
    test::storePage(store, test::htmlPage("https://a.test/"),
                    {PageLink("https://a.test/i.png", "one", "image"), PageLink("https://a.test/i.png", "two", "image"),
                     PageLink("https://a.test/never.js", "", "script")});
    store.computeMetrics(session);
    EXPECT_EQ(store.pageMetric(session, "https://a.test/"), (CrawlStore::PageMetric{100, 1500, 3}));
}

} // namespace
} // namespace talvix
