/*
 * Checks that the report of a finished crawl is kept as text in crawl_reports, read back from
 * there, and dropped as soon as the crawl changes. Most tests finish a sample crawl first, since a
 * crawl without stored figures keeps nothing. They then compare what CrawlReports returns with a
 * report worked out directly by CrawlScan, and count the kept rows to see whether one was written
 * or removed.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include <cmath>
#include <functional>
#include <limits>

#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// The sample crawl, finished: its findings and figures are those of the finishing pass.
void finishedCrawl(ReportCrawl& crawl)
{
    test::fill(crawl);
    // Without this step the crawl has no stored figures, and keepReport would write no row for the
    // tests to look at.
    crawl.store().finalize(crawl.id(), crawl.session().seed);
}

// Goes straight to CrawlScan instead of CrawlReports::report, so the result is a fresh count to
// hold a kept report against. The scan runs inside the store's serialized call.
CrawlReport workedOut(ReportCrawl& crawl)
{
    return crawl.store().serialized(
        [&] { return CrawlScan(crawl.store(), crawl.id(), {.figures = true}).figures(); });
}

// Counts the rows of all crawls, which is enough because each test has one crawl in its store.
std::int64_t keptRows(ReportCrawl& crawl)
{
    return crawl.store().number("SELECT COUNT(*) FROM crawl_reports");
}

TEST(KeptReportTest, TheTextReadsBackAsTheSameReport)
{
    test::TempDir folder;
    ReportCrawl crawl(folder.file("crawl.sqlite").string(), "https://example.com/", "crawl-1");
    finishedCrawl(crawl);
    auto report = workedOut(crawl);
    // Sixty pages, seven of them answering 404: those are no HTML pages of the site.
    ASSERT_EQ(report.htmlPages, 53);
    // The front and back of the list are changed next, which needs at least one entry.
    ASSERT_FALSE(report.slowest.empty());
    report.slowest.front().ttfb = 0.1 + 0.2; // a figure with no short decimal form
    // An absent figure must come back absent and not as zero.
    report.slowest.back().ttfb.reset();
    // Writing with a fixed number of decimals would turn this into 0.
    report.p99 = 1e-300;
    const auto text = keptreport::text(report);
    ASSERT_TRUE(text);
    EXPECT_EQ(keptreport::parse(*text), report);
}

// A report that would not come back exactly is not kept, and text that is no kept report of
// this build reads as none.
TEST(KeptReportTest, WhatWouldNotReadBackExactlyIsRefused)
{
    CrawlReport nonFinite;
    // JSON has no form for NaN, and NaN does not equal itself, so no text could give back an equal
    // report.
    nonFinite.p50 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(keptreport::text(nonFinite));
    CrawlReport notText;
    CrawlReport::PageLine line;
    // The byte 0xFF never occurs in valid UTF-8, so this address cannot be written as JSON text.
    line.url = "https://example.com/\xff";
    notText.slowest.push_back(line);
    EXPECT_FALSE(keptreport::text(notText));

    const auto good = keptreport::text(CrawlReport{}).value();
    std::string missing = good;
    // Renames a key so that the field counts as missing. If the text did not contain the key, find
    // would return npos and replace would throw, failing the test rather than passing it by
    // accident.
    missing.replace(missing.find("\"bytes\""), 7, "\"bites\"");
    std::string fraction = good;
    // Turns a whole count into 0.5, which must be refused and not rounded. The search text relies
    // on there being no space after the colon.
    fraction.replace(fraction.find("\"htmlPages\":0"), 13, "\"htmlPages\":0.5");
    for (const auto& text : {std::string("not json"), std::string("[]"), missing, fraction})
        EXPECT_FALSE(keptreport::parse(text)) << text;
}

TEST(KeptReportTest, AFinishedCrawlOpensOnTheReportItKept)
{
    test::TempDir folder;
    ReportCrawl crawl(folder.file("crawl.sqlite").string(), "https://example.com/", "crawl-1");
    finishedCrawl(crawl);
    CrawlReports reports(crawl.store());
    const auto computed = reports.report(crawl.id());
    EXPECT_EQ(keptRows(crawl), 1) << "worked out at the opening, kept for the next";
    // Removes the row that report() wrote by itself, so that the next count shows keepReport
    // writing one.
    crawl.store().run("DELETE FROM crawl_reports");

    reports.keepReport(crawl.id());
    ASSERT_EQ(keptRows(crawl), 1);
    EXPECT_EQ(reports.report(crawl.id()), computed);

    // The open reads the kept row itself...
    auto altered = computed;
    // A count the crawl cannot give, so that getting 999 proves the row was read and nothing was
    // counted again.
    altered.htmlPages = 999;
    crawl.store().run("UPDATE crawl_reports SET data=?", {keptreport::text(altered).value()});
    EXPECT_EQ(reports.report(crawl.id()).htmlPages, 999);
    // ...but not a row of another format or one it cannot read, as in files of other versions.
    crawl.store().run("UPDATE crawl_reports SET format=format-1");
    // The row still holds 999 at this point, so the true figures show that its format was checked
    // before its data was used.
    EXPECT_EQ(reports.report(crawl.id()), computed);
    EXPECT_EQ(crawl.store().number("SELECT COUNT(*) FROM crawl_reports WHERE format=?",
                                   {std::to_string(keptreport::format)}),
              1)
        << "a report an earlier build kept is worked out once and kept in this build's format";
    // The format is right this time but the fields are missing, so parsing fails and the report
    // has to be worked out again.
    crawl.store().run("UPDATE crawl_reports SET format=?,data='{}'", {std::to_string(keptreport::format)});
    EXPECT_EQ(reports.report(crawl.id()), computed);
}

TEST(KeptReportTest, ACrawlWithoutStoredFiguresKeepsNothing)
{
    ReportCrawl crawl;
    // One saved page and no finishing pass: there are no stored figures to build a report from.
    crawl.page(ReportCrawl::htmlPage(crawl.address("/")));
    CrawlReports reports(crawl.store());
    reports.keepReport(crawl.id());
    EXPECT_EQ(keptRows(crawl), 0);
    // An unknown crawl is passed over in silence, with no row and no exception.
    reports.keepReport("no-such-crawl");
    EXPECT_EQ(keptRows(crawl), 0);
}

// Every change of what the report counts drops the kept report, and the next open counts the
// crawl as it now is.
TEST(KeptReportTest, ChangesOfTheCrawlDropItsKeptReport)
{
    // Each entry pairs a label for failure messages with one change. Several write to the tables
    // with plain SQL, so dropping the report must not depend on the calls that save pages or
    // findings.
    const std::vector<std::pair<const char*, std::function<void(ReportCrawl&)>>> changes = {
        {"a page saved again (a resumed crawl)",
         [](ReportCrawl& crawl) { crawl.page(ReportCrawl::htmlPage(crawl.address("/s1/p1"), 2)); }},
        {"a new page", [](ReportCrawl& crawl) { crawl.page(ReportCrawl::htmlPage(crawl.address("/new"), 2)); }},
        {"a page put back in the queue",
         [](ReportCrawl& crawl) { crawl.store().run("UPDATE page_rows SET state='queued' WHERE url LIKE '%/p3'"); }},
        {"a finding after the end", [](ReportCrawl& crawl) { crawl.issue(crawl.address("/s1/p1"), "Late", "critical"); }},
        {"a finding changed",
         [](ReportCrawl& crawl) { crawl.store().run("UPDATE issue_rows SET severity='info' WHERE type='Missing H1'"); }},
        {"a finding removed",
         [](ReportCrawl& crawl) { crawl.store().run("DELETE FROM issue_rows WHERE type='Client error'"); }},
        {"a link removed",
         [](ReportCrawl& crawl) {
             crawl.store().run("DELETE FROM links WHERE session=? AND source=? AND kind='link'",
                               {crawl.id(), crawl.address("/s0/p0")});
         }},
        {"a page's weight measured again",
         [](ReportCrawl& crawl) { crawl.store().run("UPDATE page_metric_rows SET weight=weight*2"); }},
        {"the finishing pass run again",
         [](ReportCrawl& crawl) { crawl.store().finalize(crawl.id(), crawl.session().seed); }},
    };
    for (const auto& [change, apply] : changes) {
        // A new database for each change, so that the changes do not add up and each one alone has
        // to drop the row.
        test::TempDir folder;
        ReportCrawl crawl(folder.file("crawl.sqlite").string(), "https://example.com/", "crawl-1");
        finishedCrawl(crawl);
        CrawlReports(crawl.store()).keepReport(crawl.id());
        ASSERT_EQ(keptRows(crawl), 1) << change;
        apply(crawl);
        // The count has to come before the next line, because report() works the figures out and
        // keeps a new row.
        EXPECT_EQ(keptRows(crawl), 0) << change;
        EXPECT_EQ(CrawlReports(crawl.store()).report(crawl.id()), workedOut(crawl)) << change;
    }
}

TEST(KeptReportTest, DeletingACrawlDeletesItsKeptReport)
{
    ReportCrawl crawl;
    finishedCrawl(crawl);
    CrawlReports(crawl.store()).keepReport(crawl.id());
    ASSERT_EQ(keptRows(crawl), 1);
    crawl.store().deleteSession(crawl.id());
    EXPECT_EQ(keptRows(crawl), 0);
}

} // namespace
} // namespace talvix
