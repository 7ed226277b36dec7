#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"

#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// Beside the usual pages, one of every kind the report scans tell apart: files, blocked and queued
// rows, a redirect, an error, noindex and canonicalised pages, images with and without alt,
// extras with every fact the figures read, and records of JSON that does not decode.
void fillEveryKind(ReportCrawl& crawl)
{
    test::fill(crawl);
    PageRecord style(crawl.address("/site.css"), 2);
    style.state = "done";
    style.status = 200;
    style.contentType = "text/css";
    style.responseTime = 0.3;
    style.bytes = 500;
    crawl.page(style);
    crawl.bareRow(crawl.address("/private"), "blocked", 2, true);
    crawl.bareRow(crawl.address("/later"), "queued", 3);

    auto moved = ReportCrawl::htmlPage(crawl.address("/moved"), 1);
    moved.redirects = {crawl.address("/old"), crawl.address("/older")};
    moved.ttfb = 0.05;
    moved.finalURL = crawl.address("/new");
    crawl.page(moved, true);
    auto failing = ReportCrawl::htmlPage(crawl.address("/failing"), 2);
    failing.status = 500;
    failing.error = "Server error";
    crawl.page(failing);
    auto hidden = ReportCrawl::htmlPage(crawl.address("/hidden"), 2);
    hidden.robots = {"noindex"};
    hidden.xRobots = "noarchive";
    crawl.page(hidden, true);
    auto copy = ReportCrawl::htmlPage(crawl.address("/copy"), 2);
    copy.canonicals = {crawl.address("/s1/p1")};
    crawl.page(copy);

    auto rich = ReportCrawl::htmlPage(crawl.address("/rich"), 1);
    rich.images = {{crawl.address("/a.png"), "A"}, {crawl.address("/b.png"), ""}, {crawl.address("/c.png"), {}}};
    rich.ttfb = 0.02;
    PageExtras extras;
    extras.htmlBytes = 4000;
    extras.textBytes = 1000;
    extras.contentEncoding = "br";
    extras.schemaTypes = {"Product", "Offer"};
    extras.openGraph = {{"og:title", "Rich"}, {"og:image", crawl.address("/a.png")}};
    extras.questionHeadings = 2;
    extras.answeredQuestions = 1;
    extras.rendered = true;
    extras.author = "Someone";
    extras.published = "2024-01-02";
    rich.extras = extras;
    crawl.page(rich, true);

    // A record that names another address than its page row.
    crawl.page(ReportCrawl::htmlPage(crawl.address("/renamed"), 2));
    crawl.store().run("UPDATE page_records SET data=json_set(data,'$.url',?) WHERE address=(SELECT id FROM addresses "
                      "WHERE url=?)",
                      {crawl.address("/other"), crawl.address("/renamed")});

    for (const auto& [path, data] : {std::pair{"/listed", "[1,2]"}, std::pair{"/partial", "{\"url\":\"x\"}"},
                                     std::pair{"/odd", "{\"extras\":[1]}"}}) {
        crawl.page(ReportCrawl::htmlPage(crawl.address(path), 2));
        crawl.store().run("UPDATE page_records SET data=? WHERE address=(SELECT id FROM addresses WHERE url=?)",
                          {data, crawl.address(path)});
    }
}

// A finished crawl's reports read the facts its link metrics stored instead of its records, and
// give what the records give; a record written afterwards sends them back to the records.
TEST(StoredReportFacts, AFinishedCrawlReportsFromItsStoredFactsAsFromItsRecords)
{
    test::TempDir folder;
    for (const bool inFile : {false, true}) {
        ReportCrawl crawl(inFile ? folder.file("crawl.sqlite").string() : ":memory:", "https://example.com/",
                          "crawl-1");
        fillEveryKind(crawl);
        crawl.store().computeMetrics(crawl.id());
        const auto stored = [&] { return crawl.store().number("SELECT COUNT(*) FROM report_fact_crawls"); };
        ASSERT_EQ(stored(), 1);
        // The page's own address is kept once, in its row, unless the record names another.
        EXPECT_EQ(crawl.store().rows("SELECT a.url,json_array_length(f.facts) FROM page_report_facts f JOIN addresses a "
                                     "ON a.id=f.address WHERE a.url IN (?,?,?) ORDER BY a.url",
                                     {crawl.address("/rich"), crawl.address("/moved"), crawl.address("/renamed")}),
                  (std::vector<std::vector<std::string>>{
                      {crawl.address("/moved"), "26"}, {crawl.address("/renamed"), "27"}, {crawl.address("/rich"), "25"}}));
        const auto robots = "User-agent: *\nDisallow: /s3/\n";
        CrawlReports reports(crawl.store());
        const auto fromFacts = reports.report(crawl.id());
        const auto visibilityFromFacts = reports.aiVisibility(crawl.id(), robots);
        const auto profileFromFacts = reports.siteProfile(crawl.id());

        crawl.store().run("DELETE FROM report_fact_crawls");
        EXPECT_EQ(fromFacts, reports.report(crawl.id())) << inFile;
        EXPECT_EQ(visibilityFromFacts, reports.aiVisibility(crawl.id(), robots)) << inFile;
        EXPECT_EQ(profileFromFacts, reports.siteProfile(crawl.id())) << inFile;
        EXPECT_EQ(fromFacts.files, 1);
        EXPECT_EQ(fromFacts.blocked, 1);
        EXPECT_EQ(fromFacts.notFetched, 1);
        EXPECT_EQ(fromFacts.answeredPages, 1);
        EXPECT_EQ(fromFacts.socialPages, 1);

        crawl.store().computeMetrics(crawl.id());
        ASSERT_EQ(stored(), 1);
        auto renamed = ReportCrawl::htmlPage(crawl.address("/rich"), 1);
        renamed.contentType = "application/pdf";
        crawl.page(renamed);
        EXPECT_EQ(stored(), 0) << inFile;
        EXPECT_EQ(reports.report(crawl.id()).files, 2) << inFile;
    }
}

} // namespace
} // namespace talvix
