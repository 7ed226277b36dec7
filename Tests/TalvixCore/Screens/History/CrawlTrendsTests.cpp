/*
 * Fills a scan store by hand and checks the history figures read from it against numbers worked
 * out from those rows. CrawlTrends reads through the store it is given, so a test adds its crawls,
 * pages and issues first and then asks for one trend, several side by side, or the issue types
 * followed across crawls. Some tests delete rows or drop a table midway, so the order of their
 * steps matters.
 */
#include <gtest/gtest.h>

#include "Support/StoredScans.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"

namespace talvix {
namespace {

using test::StoredScans;

TEST(CrawlTrends, FiguresOfOneCrawl)
{
    StoredScans scans;
    const auto crawl = scans.crawl("t", "https://example.com/", 1000, CrawlState::stopped);
    scans.page("t", "/clean", {.seconds = 0.1});
    scans.page("t", "/notice", {.seconds = 0.2});
    scans.issue("t", "/notice", "Thin content", "info");
    // Mixed case, a space before the semicolon and a charset must not keep a page from counting as
    // HTML; without /warn, htmlPages would be 4.
    scans.page("t", "/warn", {.contentType = "Application/XHTML+XML ; charset=utf-8", .seconds = 0.3});
    scans.issue("t", "/warn", "Missing description", "warning");
    scans.issue("t", "/warn", "Thin content", "info");
    scans.page("t", "/crit", {.seconds = 0.4});
    scans.issue("t", "/crit", "Missing title", "critical");
    scans.issue("t", "/crit", "Missing description", "warning");
    scans.page("t", "/noindex", {.seconds = 0.1, .noindex = true});
    scans.page("t", "/gone", {.status = 404, .seconds = 0.6});
    // A request without an answer counts as broken, but its 9 seconds stay out of the average,
    // which would otherwise rise from about 0.31 to 1.4.
    scans.page("t", "/refused", {.state = "error", .status = 0, .seconds = 9});
    // Not HTML pages, though their other figures count.
    scans.page("t", "/file.pdf", {.contentType = "application/pdf", .seconds = 0.5});
    scans.issue("t", "/file.pdf", "Missing title", "critical");
    scans.page("t", "/private", {.state = "blocked", .status = 0});
    scans.queued("t", "/later");
    // The other crawl has the same address, so a query not limited to one crawl would make /clean
    // critical and count 5 issues.
    scans.page("other", "/clean");
    scans.issue("other", "/clean", "Missing title", "critical");

    const ScanTrend trend = CrawlTrends(scans.store()).trend(crawl);
    EXPECT_EQ(trend.id, "t");
    EXPECT_EQ(trend.started, Date::fromReferenceSeconds(1000));
    EXPECT_EQ(trend.state, CrawlState::stopped);
    // The HTML pages answered 2xx: /gone and /refused are no pages of the site.
    EXPECT_EQ(trend.htmlPages, 5);
    EXPECT_EQ(trend.cleanPages, 3); // /clean, /notice and /noindex
    EXPECT_EQ(trend.warningPages, 1);
    EXPECT_EQ(trend.criticalPages, 1);
    EXPECT_EQ(trend.indexable, 4); // /clean, /notice, /warn, /crit (and /file.pdf is no HTML)
    EXPECT_EQ(trend.broken, 2);
    // One on /warn, two on /crit and one on /file.pdf. Info findings are not counted, which is
    // also why /notice is a clean page.
    EXPECT_EQ(trend.issues, 4);
    EXPECT_EQ(trend.critical, 2);
    EXPECT_NEAR(trend.averageResponse, (0.1 + 0.2 + 0.3 + 0.4 + 0.1 + 0.6 + 0.5) / 7, 1e-9);
    EXPECT_EQ(trend.health(), 72); // (3 × 100 + 60) / 5
    EXPECT_FALSE(trend.partlyRendered);
    // A crawl whose rendering was switched as it ran says so in its history, read alone or with others.
    auto switched = crawl;
    switched.renderingChanges = {{true, 3}};
    EXPECT_TRUE(CrawlTrends(scans.store()).trend(switched).partlyRendered);
    EXPECT_TRUE(CrawlTrends(scans.store()).trends({switched}).at(0).partlyRendered);

    // Once the crawl's figures are stored, the pages' HTML test and state come from them, not
    // from the records, with the same figures.
    scans.store().computeMetrics("t");
    // The metrics have to be computed before this, while the records are still there to read.
    scans.store().run("DELETE FROM page_records WHERE address IN (SELECT address FROM page_rows WHERE crawl=(SELECT "
                      "key FROM crawls WHERE id='t'))");
    EXPECT_EQ(CrawlTrends(scans.store()).trend(crawl), trend);
}

TEST(CrawlTrends, ACrawlWithoutHTMLPagesOrStatuses)
{
    StoredScans scans;
    const auto crawl = scans.crawl("t");
    scans.page("t", "/refused", {.state = "error", .status = 0, .contentType = "", .seconds = 3});
    scans.queued("t", "/later");
    const ScanTrend trend = CrawlTrends(scans.store()).trend(crawl);
    EXPECT_EQ(trend.htmlPages + trend.cleanPages + trend.warningPages + trend.criticalPages, 0);
    EXPECT_EQ(trend.health(), std::nullopt);
    EXPECT_EQ(trend.broken, 1);
    // With nothing to average the result is 0, not the NaN of 0 divided by 0.
    EXPECT_EQ(trend.averageResponse, 0);
}

TEST(CrawlTrends, SeveralCrawlsReadSideBySideAsOneByOne)
{
    // Locals are destroyed in reverse order, so declaring the folder first keeps it in place until
    // the store inside it is gone.
    test::TempDir folder;
    StoredScans scans((folder.path() / "crawls.sqlite").string());
    std::vector<CrawlSession> crawls;
    // Crawl c0 gets one page and c6 seven. /p2 answers 404 and the odd pages have a critical
    // issue, which for c6 are /p1, /p3 and /p5.
    for (int i = 0; i < 7; ++i) {
        const std::string id = "c" + std::to_string(i);
        crawls.push_back(scans.crawl(id, "https://example.com/", i));
        for (int page = 0; page <= i; ++page) {
            scans.page(id, "/p" + std::to_string(page), {.status = page == 2 ? 404 : 200});
            if (page % 2 == 1) scans.issue(id, "/p" + std::to_string(page), "Missing title", "critical");
        }
    }
    CrawlTrends trends(scans.store());
    const auto together = trends.trends(crawls);
    ASSERT_EQ(together.size(), crawls.size());
    for (std::size_t i = 0; i < crawls.size(); ++i)
        EXPECT_EQ(together[i], trends.trend(crawls[i])) << i;
    EXPECT_EQ(together[6].htmlPages, 6) << "the 404 is no HTML page";
    EXPECT_EQ(together[6].criticalPages, 3);

    // A crawl whose figures cannot be read is left out.
    scans.store().run("DROP TABLE finding_rows");
    EXPECT_TRUE(trends.trends(crawls).empty());
}

TEST(CrawlTrends, HealthOfThePageCounts)
{
    struct Case {
        std::int64_t clean, warning, critical;
        std::optional<std::int64_t> health;
    };
    // A clean page counts 100, a warning page 60 and a critical page 0, and the mean is rounded: 1
    // clean and 7 critical give 12.5, so 13. All critical is 0, while no pages at all give no
    // value.
    for (const Case& c :
         {Case{3, 1, 1, 72}, Case{1, 1, 0, 80}, Case{1, 0, 7, 13}, Case{0, 0, 4, 0}, Case{0, 0, 0, std::nullopt}}) {
        ScanTrend trend;
        trend.cleanPages = c.clean;
        trend.warningPages = c.warning;
        trend.criticalPages = c.critical;
        EXPECT_EQ(trend.health(), c.health) << c.clean << "/" << c.warning << "/" << c.critical;
    }
}

TEST(CrawlTrends, IssueTrendsOrderAndFirstSeenSeverity)
{
    StoredScans scans;
    // The change is the size of the difference between the first and last crawl, a and c: X falls
    // from 5 to 1 and ranks by 4, ahead of types that rise by 3. The 9 for Y in b does not affect
    // the order.
    scans.findings("a", "Flip", "critical", 2);
    scans.findings("a", "Steady", "critical", 1);
    scans.findings("a", "X", "warning", 5);
    scans.findings("a", "Y", "warning", 2);
    scans.findings("a", "P", "warning", 1);
    // R is stored before Q with the same counts, so the tie-break on the type is what puts Q
    // first.
    scans.findings("a", "R", "warning", 3);
    scans.findings("a", "Q", "warning", 3);
    scans.findings("b", "Y", "warning", 9);
    // Flip is only a warning by now, but the severity of the first crawl that has it decides its
    // group.
    scans.findings("c", "Flip", "warning", 1);
    scans.findings("c", "Steady", "critical", 1);
    scans.findings("c", "X", "warning", 1);
    scans.findings("c", "Y", "warning", 5);
    scans.findings("c", "P", "warning", 4);
    scans.findings("c", "Q", "warning", 6);
    scans.findings("c", "R", "warning", 6);
    scans.findings("c", "Notice", "info", 3);

    const auto trends = CrawlTrends(scans.store()).issueTrends({"a", "b", "c"});
    std::vector<std::string> order;
    for (const auto& trend : trends)
        order.push_back(trend.type);
    // Critical first whatever the change; then the change (X: 4 beats Y: 3 though Y ends higher),
    // then the newest count, then the type.
    EXPECT_EQ(order, (std::vector<std::string>{"Flip", "Steady", "X", "Q", "R", "Y", "P"}));
    EXPECT_EQ(trends[0].severity, "critical");
    // A crawl without the type has no entry, rather than a count of 0.
    EXPECT_EQ(trends[0].counts, (std::map<std::string, std::int64_t>{{"a", 2}, {"c", 1}}));
    EXPECT_EQ(trends[5].counts, (std::map<std::string, std::int64_t>{{"a", 2}, {"b", 9}, {"c", 5}}));
}

TEST(CrawlTrends, IssueTrendsOfNothing)
{
    StoredScans scans;
    scans.issue("a", "/", "Notice", "info");
    CrawlTrends trends(scans.store());
    EXPECT_TRUE(trends.issueTrends({}).empty());
    EXPECT_TRUE(trends.issueTrends({"a", "missing"}).empty());
    // With one crawl every change is 0: critical first, then by count, then by type.
    scans.findings("a", "B", "warning", 2);
    scans.findings("a", "A", "warning", 2);
    scans.findings("a", "C", "critical", 1);
    const auto single = trends.issueTrends({"a"});
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single[0].type, "C");
    EXPECT_EQ(single[1].type, "A");
}

TEST(CrawlTrends, AFailingQueryIsPassedOn)
{
    StoredScans scans;
    const auto crawl = scans.crawl("t");
    scans.store().run("DROP TABLE finding_rows");
    // Unlike trends(), which leaves an unreadable crawl out, these two let the error reach the
    // caller, so a failed read is not taken for an empty result.
    EXPECT_THROW(CrawlTrends(scans.store()).trend(crawl), TalvixError);
    EXPECT_THROW(CrawlTrends(scans.store()).issueTrends({"t"}), TalvixError);
}

} // namespace
} // namespace talvix
