/*
 * Checks what LinkInsights::compare reports for two stored crawls: pages added, removed or changed
 * in status, findings new or fixed, and the counts per issue type. The tests write rows into a
 * StoredScans store under the ids "before" and "after", then compare the two and check the result
 * field by field or against a second reading of the same data. The ComparedCrawls tests start from
 * the one pair that twoCrawls writes, so a change to that pair shifts the expected values of
 * several tests at once. The last argument of compare caps the length of the page lists but leaves
 * their counts whole.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Support/StoredScans.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"

namespace talvix {
namespace {

using test::StoredScans;
using Change = CrawlComparison::IssueChange;

// Cuts the 19 characters of the site's origin by length alone, so an address must begin with it;
// substr throws for one shorter than that.
std::vector<std::string> paths(const std::vector<std::string>& urls)
{
    std::vector<std::string> out;
    for (const auto& url : urls)
        out.push_back(url.substr(std::string("https://example.com").size()));
    return out;
}

// Two crawls of one site: pages that stayed, came, went, changed status or were only queued or
// blocked before, with findings that stayed, came, went or became notices.
void twoCrawls(StoredScans& scans)
{
    scans.crawl("before", "https://example.com/", 0);
    scans.crawl("after", "https://example.com/", 1000);
    scans.page("before", "/a");
    // /b goes from 404 to 200: a page that recovers is a status change like one that breaks.
    scans.page("before", "/b", {.status = 404});
    scans.queued("before", "/c");
    scans.page("before", "/d", {.state = "blocked", .status = 0});
    scans.page("before", "/e");
    // /e and /f both end at 500, from 200 and 301, so only their addresses can decide which is
    // listed first.
    scans.page("before", "/f", {.status = 301});
    scans.page("before", "/gone");
    scans.page("before", "/q");
    // An error without a status in both crawls: /refused must turn up in none of the three page
    // lists.
    scans.page("before", "/refused", {.state = "error", .status = 0});

    scans.page("after", "/a");
    scans.page("after", "/b");
    scans.page("after", "/c");
    scans.page("after", "/d");
    scans.page("after", "/e", {.status = 500});
    scans.page("after", "/f", {.status = 500});
    // Fetched before but only queued now, so /q counts as removed although the later crawl has a
    // row for it.
    scans.queued("after", "/q");
    scans.page("after", "/new");
    scans.page("after", "/refused", {.state = "error", .status = 0});

    // Present on the same page in both crawls, so it is neither new nor fixed.
    scans.issue("before", "/a", "Kept warning", "warning");
    scans.issue("after", "/a", "Kept warning", "warning");
    scans.issue("before", "/a", "Became a notice", "warning");
    scans.issue("after", "/a", "Became a notice", "info");
    scans.issue("before", "/a", "Gone notice", "info");
    scans.issue("after", "/a", "New notice", "info");
    scans.issue("before", "/b", "Fixed", "critical");
    scans.issue("before", "/gone", "On a page not crawled again", "warning");
    scans.issue("before", "/q", "On a page only queued again", "warning");
    scans.issue("after", "/new", "On a new page", "warning");
    // /e was already fetched before without this finding, so a new finding doesn't need a new
    // page.
    scans.issue("after", "/e", "New error", "critical");
}

class ComparedCrawls : public ::testing::Test {
protected:
    // Runs before each test on a fixture of its own, so a test may alter the store without
    // touching the others.
    void SetUp() override { twoCrawls(scans); }

    StoredScans scans;
};

TEST_F(ComparedCrawls, PagesAddedRemovedAndChanged)
{
    const auto comparison = LinkInsights(scans.store()).compare("before", "after", 500);
    // Rows only queued or blocked before count as added once fetched.
    EXPECT_EQ(paths(comparison.added), (std::vector<std::string>{"/c", "/d", "/new"}));
    EXPECT_EQ(comparison.addedCount, 3);
    EXPECT_EQ(paths(comparison.removed), (std::vector<std::string>{"/gone", "/q"}));
    EXPECT_EQ(comparison.removedCount, 2);
    // An assertion that stops the test, because the lines below index the list.
    ASSERT_EQ(comparison.statusChanged.size(), 3u);
    // The highest later status first, then by address.
    EXPECT_EQ(comparison.statusChanged[0], (CrawlComparison::PageChange{StoredScans::address("/e"), 200, 500}));
    EXPECT_EQ(comparison.statusChanged[1], (CrawlComparison::PageChange{StoredScans::address("/f"), 301, 500}));
    EXPECT_EQ(comparison.statusChanged[2], (CrawlComparison::PageChange{StoredScans::address("/b"), 404, 200}));
    EXPECT_EQ(comparison.statusChangedCount, 3);
}

TEST_F(ComparedCrawls, NewAndFixedFindings)
{
    const auto comparison = LinkInsights(scans.store()).compare("before", "after", 500);
    // New: the error on /e and the warning of the new page; notices never count.
    EXPECT_EQ(comparison.newFindings, 2);
    // Fixed: only the critical finding of /b. A warning that became a notice is still there, and
    // pages not fetched again (gone, or only queued) fix nothing.
    EXPECT_EQ(comparison.fixedFindings, 1);
    // The figures of both sides must be the very reports CrawlReports gives for each crawl on its
    // own.
    EXPECT_EQ(comparison.before, CrawlReports(scans.store()).report("before"));
    EXPECT_EQ(comparison.after, CrawlReports(scans.store()).report("after"));
    // A notice that came or went is still listed among the types.
    bool listed = false;
    for (const auto& change : comparison.issues)
        listed = listed || (change.type == "Gone notice" && change.before == 1 && change.after == 0);
    EXPECT_TRUE(listed);
}

TEST_F(ComparedCrawls, ACrawlAgainstItself)
{
    const auto comparison = LinkInsights(scans.store()).compare("after", "after", 500);
    EXPECT_EQ(comparison.before, comparison.after);
    // Without this check an empty list would let the loop below pass without comparing anything.
    EXPECT_FALSE(comparison.issues.empty());
    for (const auto& change : comparison.issues)
        EXPECT_EQ(change.delta(), 0) << change.type;
    EXPECT_TRUE(comparison.added.empty());
    EXPECT_TRUE(comparison.removed.empty());
    EXPECT_TRUE(comparison.statusChanged.empty());
    EXPECT_EQ(comparison.addedCount + comparison.removedCount + comparison.statusChangedCount + comparison.newFindings +
                  comparison.fixedFindings,
              0);
}

// A finished crawl's kept report stands for its figures, as opening the crawl reads it; the rest
// of the comparison is the same.
TEST_F(ComparedCrawls, AKeptReportStandsForTheScan)
{
    // Read before any report is kept, so these figures come from the scan and serve as the
    // reference for both checks below.
    const auto scanned = LinkInsights(scans.store()).compare("before", "after", 500);
    scans.store().computeMetrics("before");
    CrawlReports(scans.store()).keepReport("before");
    EXPECT_EQ(LinkInsights(scans.store()).compare("before", "after", 500), scanned);

    auto altered = scanned.before;
    // A figure the nine stored pages of this crawl can't give, so finding it in the result proves
    // that the kept text was read and nothing was counted again.
    altered.htmlPages = 999;
    // The statement has no WHERE clause; that is enough because only the report of "before" was
    // kept.
    scans.store().run("UPDATE crawl_reports SET data=?", {keptreport::text(altered).value()});
    auto expected = scanned;
    // Only the report differs: page lists, findings and issue types must still come out as
    // scanned.
    expected.before = altered;
    EXPECT_EQ(LinkInsights(scans.store()).compare("before", "after", 500), expected);
}

TEST(Comparison, ReadSideBySideFromAFileAsOneByOneInMemory)
{
    // Declared before the store in it, hence destroyed after it, so the database is closed before
    // the folder object goes.
    test::TempDir folder;
    StoredScans onFile((folder.path() / "crawls.sqlite").string());
    StoredScans inMemory;
    twoCrawls(onFile);
    twoCrawls(inMemory);
    // A limit of 2 is below the three added pages, so the cut is compared between the two stores
    // too.
    const auto parallel = LinkInsights(onFile.store()).compare("before", "after", 2);
    EXPECT_EQ(parallel, LinkInsights(inMemory.store()).compare("before", "after", 2));
    EXPECT_EQ(parallel.before, CrawlReports(onFile.store()).report("before"));
    EXPECT_EQ(parallel.added.size(), 2u);
    EXPECT_EQ(parallel.addedCount, 3);
}

TEST(Comparison, IssueTypesBySeverityThenChangeThenType)
{
    StoredScans scans;
    scans.findings("before", "A", "critical", 2);
    scans.findings("after", "A", "critical", 5);
    scans.findings("before", "B", "critical", 10);
    scans.findings("after", "B", "critical", 4);
    scans.findings("after", "C", "warning", 9);
    scans.findings("before", "D", "info", 1);
    scans.findings("after", "D", "info", 1);
    scans.findings("before", "F", "warning", 3);
    scans.findings("after", "E", "warning", 3);
    // Severity as the earlier crawl stored it.
    scans.findings("before", "G", "warning", 1);
    // G is a warning before and critical after. Taking the later severity would move it up among
    // the critical types.
    scans.findings("after", "G", "critical", 1);

    const auto issues = LinkInsights(scans.store()).compare("before", "after", 500).issues;
    // Within a severity the larger change comes first, whatever its direction: B falls by 6 and
    // precedes A, which rises by 3. E and F both change by 3, so the type name decides. A type
    // found in one crawl only has 0 on the other side.
    EXPECT_EQ(issues, (std::vector<Change>{{"B", "critical", 10, 4},
                                           {"A", "critical", 2, 5},
                                           {"C", "warning", 0, 9},
                                           {"E", "warning", 0, 3},
                                           {"F", "warning", 3, 0},
                                           {"G", "warning", 1, 1},
                                           {"D", "info", 1, 1}}));
}

TEST(Comparison, ListsAreCutToTheLimitButCountsAreNot)
{
    StoredScans scans;
    for (int i = 0; i < 1200; ++i) {
        char path[16];
        // Padding to four digits makes the order of the addresses match the numbers, so the first
        // 500 end at /p0499.
        std::snprintf(path, sizeof path, "/p%04d", i);
        scans.page("after", path);
    }
    const auto comparison = LinkInsights(scans.store()).compare("before", "after", 500);
    EXPECT_EQ(comparison.addedCount, 1200);
    ASSERT_EQ(comparison.added.size(), 500u);
    EXPECT_EQ(paths(comparison.added).front(), "/p0000");
    EXPECT_EQ(paths(comparison.added).back(), "/p0499");
    // An id without rows adds nothing to either side.
    EXPECT_TRUE(comparison.removed.empty());
    EXPECT_EQ(comparison.before.htmlPages, 0);
}

TEST(Comparison, AFailingQueryEndsIt)
{
    StoredScans scans;
    // The page is written while the store is still whole, so the failure can only come from the
    // comparison's own reading.
    scans.page("after", "/");
    scans.store().run("DROP TABLE finding_rows");
    EXPECT_THROW(LinkInsights(scans.store()).compare("before", "after", 500), TalvixError);
}

} // namespace
} // namespace talvix
