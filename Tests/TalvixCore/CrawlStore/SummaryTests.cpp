/*
 * Fills an in-memory store with hand-made pages and issues and checks the figures that summary
 * derives from them. The rows bypass the crawler, so each state, status and depth can be set
 * freely.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::session;

// Numbers are bound as text; std::to_string keeps six decimals, enough for these durations.
void addRow(CrawlStore& store, const std::string& url, int depth, const std::string& state, int status, double duration,
            int indexable = 0)
{
    store.run("INSERT INTO pages(session,url,depth,state,status,duration,indexable) VALUES(?,?,?,?,?,?,?)",
              {session, url, std::to_string(depth), state, std::to_string(status), std::to_string(duration),
               std::to_string(indexable)});
}

TEST(Summary, EmptyCrawlIsTheEmptySummary)
{
    CrawlStore store(":memory:");
    EXPECT_EQ(store.summary(session), CrawlSummary());
}

TEST(Summary, CountsFiguresAndDistributions)
{
    CrawlStore store(":memory:");
    addRow(store, "a", 0, "done", 200, 0.1, 1);
    addRow(store, "b", 1, "done", 404, 0.3);
    addRow(store, "c", 1, "error", 0, 0);
    addRow(store, "d", 2, "done", 301, 0.9);
    addRow(store, "e", -1, "queued", 0, 0);
    addRow(store, "f", 2, "blocked", 0, 0);
    addRow(store, "g", 2, "fetching", 0, 0);
    store.insertIssue(session, test::issue("a", "Redirect", Severity::info));
    // Two critical issues on one page count as 2: issues are counted, not the pages that have
    // them.
    store.insertIssue(session, test::issue("a", "X", Severity::critical));
    store.insertIssue(session, test::issue("a", "Y", Severity::critical));
    store.insertIssue(session, test::issue("b", "Z", Severity::warning));
    const auto summary = store.summary(session);
    EXPECT_EQ(summary.discovered, 7);
    // Crawled means done or error, here a, b, c and d. Failed takes the 404 of b and the error of
    // c.
    EXPECT_EQ(summary.crawled, 4);
    EXPECT_EQ(summary.queued, 1);
    EXPECT_EQ(summary.fetching, 1);
    EXPECT_EQ(summary.blocked, 1);
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.successful, 1);
    EXPECT_EQ(summary.redirects, 1);
    EXPECT_EQ(summary.indexable, 1);
    EXPECT_EQ(summary.critical, 2);
    EXPECT_EQ(summary.warnings, 1);
    EXPECT_EQ(summary.maxDepth, 2);
    // The error row's duration of 0 is left out, so three values are averaged, not four.
    EXPECT_NEAR(summary.average, (0.1 + 0.3 + 0.9) / 3, 1e-12);
    EXPECT_DOUBLE_EQ(summary.median, 0.3);
    EXPECT_EQ(summary.statuses,
              (std::vector<Distribution>{
                  {"2xx", 1}, {"3xx", 1}, {"4xx", 1}, {"blocked", 1}, {"error", 1}, {"fetching", 1}, {"queued", 1}}));
    // Depth -1 gets its own label and comes first.
    EXPECT_EQ(summary.depths, (std::vector<Distribution>{{"Sitemap only", 1}, {"0", 1}, {"1", 2}, {"2", 3}}));
    // Sorted here by label, so the order summary gives is not checked.
    auto times = summary.times;
    std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
    EXPECT_EQ(times, (std::vector<Distribution>{{"0.5\u20131 s", 1}, {"200\u2013500 ms", 1}, {"<200 ms", 1}}));

    addRow(store, "h", 1, "done", 200, 1.5);
    // An even number of values: 0.1, 0.3, 0.9 and 1.5 give (0.3 + 0.9) / 2.
    EXPECT_DOUBLE_EQ(store.summary(session).median, 0.6);
}

TEST(Summary, SitemapOnlyCrawlHasNegativeDeepest)
{
    CrawlStore store(":memory:");
    addRow(store, "a", -1, "queued", 0, 0);
    const auto summary = store.summary(session);
    EXPECT_EQ(summary.maxDepth, -1);
    EXPECT_EQ(summary.depths, (std::vector<Distribution>{{"Sitemap only", 1}}));
}

} // namespace
} // namespace talvix
