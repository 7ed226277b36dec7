/*
 * Checks the figures a store answers for one crawl against rows written into an in-memory
 * database. Page rows go in through plain SQL, so a test can choose state, status, depth and
 * duration freely. The longest test finishes a crawl, which leaves a kept copy of the summary in
 * summary_rows, and compares the answers given with that copy in place against those given after
 * it is deleted.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::session;

// Goes around the store's save operations, so rows can be in states such as "fetching" or
// "blocked" without a crawl. A depth of -1 is the one the summary reports as "Sitemap only".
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
    // An info finding counts in neither figure below: four findings give two critical and one
    // warning.
    store.insertIssue(session, test::issue("a", "Redirect", Severity::info));
    store.insertIssue(session, test::issue("a", "X", Severity::critical));
    store.insertIssue(session, test::issue("a", "Y", Severity::critical));
    store.insertIssue(session, test::issue("b", "Z", Severity::warning));
    const auto summary = store.summary(session);
    EXPECT_EQ(summary.discovered, 7);
    // Crawled counts the rows that are done or in error, here a, b, c and d. Queued, blocked and
    // fetching rows count only as discovered.
    EXPECT_EQ(summary.crawled, 4);
    EXPECT_EQ(summary.queued, 1);
    EXPECT_EQ(summary.fetching, 1);
    EXPECT_EQ(summary.blocked, 1);
    // Failed takes in the 404 answer as well as the row in error. The 301 is neither failed nor
    // successful.
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.successful, 1);
    EXPECT_EQ(summary.redirects, 1);
    EXPECT_EQ(summary.indexable, 1);
    EXPECT_EQ(summary.critical, 2);
    EXPECT_EQ(summary.warnings, 1);
    EXPECT_EQ(summary.maxDepth, 2);
    // Only the three measured times count; the rows with a duration of 0 do not pull the average
    // down.
    EXPECT_NEAR(summary.average, (0.1 + 0.3 + 0.9) / 3, 1e-12);
    EXPECT_DOUBLE_EQ(summary.median, 0.3);
    // Done pages are grouped by status class and the others by their state, so the seven rows give
    // seven groups of one.
    EXPECT_EQ(summary.statuses,
              (std::vector<Distribution>{
                  {"2xx", 1}, {"3xx", 1}, {"4xx", 1}, {"blocked", 1}, {"error", 1}, {"fetching", 1}, {"queued", 1}}));
    EXPECT_EQ(summary.depths, (std::vector<Distribution>{{"Sitemap only", 1}, {"0", 1}, {"1", 2}, {"2", 3}}));
    auto times = summary.times;
    // The order of the time groups is not part of what is checked, so they are sorted by label
    // first.
    std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
    EXPECT_EQ(times, (std::vector<Distribution>{{"0.5\u20131 s", 1}, {"200\u2013500 ms", 1}, {"<200 ms", 1}}));

    // Of an even count, the upper of the two middle times, as the report's median response.
    addRow(store, "h", 1, "done", 200, 1.5);
    EXPECT_DOUBLE_EQ(store.summary(session).median, 0.9);
}

// A finished crawl answers from the summary kept at its end; every write after the end that
// changes the figures makes the answer follow the page rows and findings again.
TEST(Summary, KeptSummaryFollowsEveryWriteAfterTheEnd)
{
    CrawlStore store(":memory:");
    store.saveSession(test::makeSession(session, "a"));
    addRow(store, "a", 0, "done", 200, 0.1, 1);
    addRow(store, "b", 1, "done", 404, 0.2);
    addRow(store, "c", 1, "error", 0, 0);
    addRow(store, "e", -1, "queued", 0, 0);
    store.insertIssue(session, test::issue("a", "X", Severity::critical));
    store.insertIssue(session, test::issue("b", "Z", Severity::warning));
    store.finalize(session, "a");
    // The summary as answered, then as the live passes give it once the kept one is gone.
    const auto answeredAndLive = [&] {
        // This answer must be read before the delete, or both halves of the pair would come from
        // the live passes.
        const auto answered = store.summary(session);
        store.run("DELETE FROM summary_rows");
        return std::pair(answered, store.summary(session));
    };
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"a finding", [&] { store.insertIssue(session, test::issue("b", "Y", Severity::critical)); }},
        {"a finding removed",
         [&] { store.run("DELETE FROM issues WHERE session=? AND type='X'", {session}); }},
        {"a page", [&] { addRow(store, "h", 1, "done", 200, 1.5); }},
        {"a page fetched", [&] {
             // Turns the queued sitemap row into a fetched page, so figures change while the
             // number of rows stays the same.
             store.run("UPDATE pages SET state='done',status=200,duration=0.25 WHERE session=? AND url='e'", {session});
         }},
    };
    const auto discovered = store.summary(session).discovered;
    // Makes the kept rows disagree with the page rows on purpose. A live count could not give one
    // more than before, so the next check proves where the answer comes from.
    store.run("UPDATE summary_rows SET value=value+1 WHERE place=0");
    EXPECT_EQ(store.summary(session).discovered, discovered + 1) << "answered from the kept rows";
    for (const auto& [name, write] : writes) {
        // Builds the kept rows anew, since the helper emptied the table in the round before. In
        // the first round this also replaces the value altered above.
        store.computeMetrics(session);
        EXPECT_GT(store.number("SELECT COUNT(*) FROM summary_rows"), 0) << "kept before " << name;
        const auto [kept, live] = answeredAndLive();
        EXPECT_EQ(kept, live) << "kept before " << name;
        // The helper has just deleted the kept rows; they have to be back before the write, or it
        // would have nothing to make out of date.
        store.computeMetrics(session);
        write();
        const auto [answered, now] = answeredAndLive();
        EXPECT_EQ(answered, now) << name;
        // Makes sure the write did change the summary; otherwise the equality above would prove
        // nothing.
        EXPECT_NE(answered, kept) << name;
    }
}

TEST(Summary, SitemapOnlyCrawlHasNegativeDeepest)
{
    CrawlStore store(":memory:");
    addRow(store, "a", -1, "queued", 0, 0);
    const auto summary = store.summary(session);
    // With no page reached by links, the deepest level stays -1 and is not raised to 0.
    EXPECT_EQ(summary.maxDepth, -1);
    EXPECT_EQ(summary.depths, (std::vector<Distribution>{{"Sitemap only", 1}}));
}

} // namespace
} // namespace talvix
