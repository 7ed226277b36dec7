/*
 * Checks the figures of the crawl report against small crawls whose totals can be counted by hand.
 * Static helpers such as the health score and the network estimates are tested directly; the rest
 * seeds pages, links, issues and metrics through ReportCrawl and compares the report built from
 * them. One shared fixture holds a page of each kind and runs every test on it both in memory and
 * in a database file, so both ways of scanning must give equal figures. Its rows feed many
 * expectations at once, so a row added or changed there shifts counts in several tests.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Records/FileKinds.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/IssueReach.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// The score is the rounded average of 100 per clean page, 60 per page with warnings and 0 per
// critical page. Without pages there is no score, and the grade is then "Poor".
TEST(CrawlReportTest, HealthScoreAndGradeBoundaries)
{
    struct Case {
        std::int64_t clean, warning, critical;
        std::optional<std::int64_t> health;
        const char* grade;
    };
    // The first two rows work out as (59 × 100 + 21 × 60) / 80 = 89.5 and (28 × 100 + 3 × 60) / 40
    // = 74.5. The others pin the grade limits from both sides: 75 is "Good" and 74 is not, 50 is
    // "Needs work" and 49 is "Poor".
    const std::vector<Case> cases = {
        {59, 21, 0, 90, "Excellent"}, // 89.5 rounds up
        {28, 3, 9, 75, "Good"},       // 74.5 rounds up
        {1, 0, 1, 50, "Needs work"},     {0, 1, 0, 60, "Needs work"},
        {1, 0, 0, 100, "Excellent"},     {0, 0, 1, 0, "Poor"},
        {74, 0, 26, 74, "Needs work"},   {49, 0, 51, 49, "Poor"},
        {0, 0, 0, std::nullopt, "Poor"},
    };
    for (const auto& c : cases) {
        CrawlReport report;
        report.cleanPages = c.clean;
        report.warningPages = c.warning;
        report.criticalPages = c.critical;
        EXPECT_EQ(report.health(), c.health) << c.clean << "/" << c.warning << "/" << c.critical;
        // The static overload and the member must agree, since both are ways to the same score.
        EXPECT_EQ(CrawlReport::health(c.clean, c.warning, c.critical), c.health);
        EXPECT_EQ(report.healthGrade(), c.grade) << c.clean << "/" << c.warning << "/" << c.critical;
    }
}

TEST(CrawlReportTest, TablesAndEstimates)
{
    EXPECT_EQ(CrawlReport::bucketLabels()[1], "200–400");
    ASSERT_EQ(CrawlReport::networks().size(), 3u);
    const auto& fourG = CrawlReport::networks()[1];
    EXPECT_EQ(fourG.name, "4G");
    // One million bytes are 8 megabits, divided by a rate of 9, plus three times 0.17 even with no
    // request. Seven requests and no bytes raise that multiple to four.
    EXPECT_NEAR(fourG.estimate(1'000'000, 0), 8.0 / 9.0 + 3 * 0.17, 1e-9);
    EXPECT_NEAR(fourG.estimate(0, 7), 4 * 0.17, 1e-9);
    EXPECT_EQ(CrawlReport::healthWeights.warning, 60);
    // A whole of 0 gives no value instead of a division by zero.
    EXPECT_EQ((CrawlReport::Ratio{"r", 3, 0, ""}.value()), std::nullopt);
    EXPECT_EQ((CrawlReport::Ratio{"r", 3, 2, ""}.value()), 1.5);
}

// Lists of things found are empty, but the fixed tables keep their shape: five response buckets,
// depth 0 and ten ratios are present with nothing counted in them.
TEST(CrawlReportTest, EmptyCrawlHasZeroFiguresAndNoScore)
{
    ReportCrawl crawl;
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    EXPECT_EQ(report.htmlPages, 0);
    EXPECT_TRUE(report.statusCodes.empty());
    EXPECT_TRUE(report.fileKinds.empty());
    EXPECT_TRUE(report.schemaTypes.empty());
    EXPECT_TRUE(report.slowest.empty());
    ASSERT_EQ(report.responseBuckets.size(), 5u);
    for (const auto& bucket : report.responseBuckets)
        EXPECT_EQ(bucket.count, 0);
    EXPECT_EQ(report.depths, (std::vector<Distribution>{{"0", 0}}));
    ASSERT_EQ(report.ratios.size(), 10u);
    for (const auto& ratio : report.ratios)
        EXPECT_EQ(ratio.value(), std::nullopt) << ratio.name;
    EXPECT_EQ(report.health(), std::nullopt);
    EXPECT_EQ(report.healthGrade(), "Poor");
}

// A crawl with one page of every kind the figures tell apart, in memory and in a database file
// (where the report's scans run in parallel on connections of their own).
class CrawlReportFiguresTest : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter picks the storage: true puts the database into the temporary folder,
    // false keeps it in memory.
    CrawlReportFiguresTest()
        : crawl(GetParam() ? folder.file("crawl.sqlite").string() : ":memory:", "https://example.com/", "crawl-1")
    {
    }

    // Stores the crawl that the expectations below are counted from. The second argument of page()
    // marks the address as listed in the sitemap, which holds for "/", "/f" and the queued
    // address.
    void SetUp() override
    {
        auto page = [&](const std::string& path, int depth, double seconds) {
            auto record = ReportCrawl::htmlPage(crawl.address(path), depth);
            record.responseTime = seconds;
            return record;
        };
        auto home = page("/", 0, 0.1);
        home.ttfb = 0.05;
        crawl.page(home, true);

        auto a = page("/a", 1, 0.3);
        a.ttfb = 0.1;
        // Three alt cases: a text, an empty text and no attribute. An empty alt counts as present,
        // so the coverage is 2 of 3.
        a.images = {{crawl.address("/1.png"), "Shoe"}, {crawl.address("/2.png"), ""}, {crawl.address("/3.png"), {}}};
        PageExtras extras;
        extras.textBytes = 300;
        extras.htmlBytes = 1000;
        extras.contentEncoding = "gzip";
        extras.schemaTypes = {"Article", "Product"};
        extras.openGraph = {{"og:title", "A"}, {"og:image", "https://example.com/a.png"}};
        extras.questionHeadings = 2;
        extras.answeredQuestions = 1;
        extras.rendered = true;
        a.extras = extras;
        crawl.page(a);

        auto b = page("/b", 2, 0.5);
        b.canonicals = {crawl.address("/a")};
        PageExtras bExtras;
        // More text than HTML, a ratio of 1.5, which the report has to limit to 1.
        bExtras.textBytes = 3000;
        bExtras.htmlBytes = 2000;
        bExtras.schemaTypes = {"Article"};
        b.extras = bExtras;
        crawl.page(b);

        auto c = page("/c", 2, 0.05);
        c.status = 404;
        // The noindex sits on a 404, so it must not show up in report.noindex. The schema type
        // "Event" below is left out of the schema types for the same reason.
        c.robots = {"noindex"};
        PageExtras cExtras;
        cExtras.schemaTypes = {"Event"};
        c.extras = cExtras;
        crawl.page(c);

        auto d = page("/d", 3, 1.0);
        d.status = 500;
        crawl.page(d);

        auto e = page("/e", 4, 0.2);
        e.status = 301;
        e.redirects = {crawl.address("/e2"), crawl.address("/e3")};
        crawl.page(e);

        // Depth -1 means no click path leads here. The page counts as HTML but appears in no depth
        // row and not among those within three clicks.
        auto f = page("/f", -1, 0.12);
        crawl.page(f, true);

        auto image = page("/img.png", 1, 2.0);
        image.contentType = "image/png";
        image.bytes = 50'000;
        crawl.page(image);
        auto script = page("/app.js", 1, 0.15);
        // The charset parameter must not keep the file from being counted as a script.
        script.contentType = "application/javascript; charset=utf-8";
        script.bytes = 2000;
        crawl.page(script);

        crawl.bareRow(crawl.address("/blocked"), "blocked");
        crawl.bareRow(crawl.address("/queued"), "queued", 2, true);
        // Two rows in state done with no usable record: the first is not valid JSON, the second is
        // an empty object. Neither sets a status, and the status codes in the report add up to the
        // nine other fetched rows.
        crawl.store().run("INSERT INTO pages(session,url,depth,state,data) VALUES(?,?,1,'done','{')",
                          {crawl.id(), crawl.address("/broken")});
        crawl.store().run("INSERT INTO pages(session,url,depth,state,data) VALUES(?,?,1,'done','{}')",
                          {crawl.id(), crawl.address("/empty")});

        // Eleven links in all. Inbound counts are 4 for /b, 3 for /e, 2 for /d and 1 each for /a
        // and /c.
        for (auto [source, target] : std::vector<std::pair<const char*, const char*>>{{"/", "/a"},
                                                                                      {"/", "/b"},
                                                                                      {"/a", "/b"},
                                                                                      {"/a", "/c"},
                                                                                      {"/a", "/d"},
                                                                                      {"/c", "/d"},
                                                                                      {"/d", "/e"},
                                                                                      {"/b", "/e"},
                                                                                      {"/c", "/e"},
                                                                                      {"/d", "/b"},
                                                                                      {"/e", "/b"}}) {
            crawl.link(crawl.address(source), crawl.address(target));
        }
        // An image reference is no internal link: the total stays at 11 and the picture has 0
        // inbound links in the list of slowest pages.
        crawl.link(crawl.address("/a"), crawl.address("/img.png"), "image");

        crawl.issue(crawl.address("/a"), "Duplicate title", "warning");
        crawl.issue(crawl.address("/b"), "Duplicate title", "warning");
        crawl.issue(crawl.address("/b"), "Canonical to redirect or error", "critical");
        crawl.issue(crawl.address("/c"), "Client error", "critical");
        crawl.issue(crawl.address("/"), "Thin content", "info");
        crawl.issue(crawl.address("/img.png"), "Broken image reference", "critical");

        // The numbers after the address are link score, page weight and request count. /f has no
        // metric.
        crawl.metric(crawl.address("/"), 10, 100, 5);
        crawl.metric(crawl.address("/a"), 5, 300, 1);
        crawl.metric(crawl.address("/b"), 5, 200, 9);
        crawl.metric(crawl.address("/c"), 5, 0, 2);
    }

    // Declared before crawl because the initialiser of crawl already uses it to build the path;
    // members are initialised in declaration order.
    test::TempDir folder;
    ReportCrawl crawl;
};

// Bool() yields false and true, and the lambda turns them into the readable suffixes Memory and
// File.
INSTANTIATE_TEST_SUITE_P(Storage, CrawlReportFiguresTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(CrawlReportFiguresTest, CountsPagesFilesAndIndexability)
{
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    // The HTML pages are those answering 2xx ("/", "/a", "/b", "/f"): the 404, the 500 and the
    // redirect are responses, not pages of the site.
    EXPECT_EQ(report.htmlPages, 4);
    EXPECT_EQ(report.files, 2);
    EXPECT_EQ(report.fileKinds, (std::vector<Distribution>{{"Images", 1}, {"Scripts", 1}}));
    EXPECT_EQ(report.blocked, 1);
    EXPECT_EQ(report.notFetched, 1);
    EXPECT_EQ(report.statusCodes, (std::vector<Distribution>{{"200", 6}, {"301", 1}, {"404", 1}, {"500", 1}}));
    EXPECT_EQ(report.ok, 4);
    // Of the four HTML pages /b names another page as its canonical, which leaves "/", "/a" and
    // "/f".
    EXPECT_EQ(report.potentiallyIndexable, 3);
    EXPECT_EQ(report.canonicalised, 1);
    EXPECT_EQ(report.noindex, 0);
    EXPECT_EQ(report.notOK, 0);
    EXPECT_EQ(report.inSitemapCrawled, 2);
    // "/a" is the one indexable page that was stored without the sitemap mark.
    EXPECT_EQ(report.indexableNotInSitemap, 1);
    EXPECT_EQ(report.sitemapNotLinked, 1);
    EXPECT_EQ(report.internalLinks, 11);
    // Only "/a" counts. /c has a single inbound link as well, but it answered 404.
    EXPECT_EQ(report.singleInlink, 1);
    // The image has 50,000 bytes and the script 2,000; the remaining 7,000 come from the seven
    // HTML responses.
    EXPECT_EQ(report.bytes, 59'000);
    EXPECT_EQ(report.depths, (std::vector<Distribution>{{"0", 1}, {"1", 1}, {"2", 1}}));
    // /b at depth 2 is the deepest. /d at 3 and /e at 4 do not count, as they answered 500 and
    // 301.
    EXPECT_EQ(report.deepest, 2);
    EXPECT_EQ(report.deepestCount, 1);
}

// A kind of file the report counts opens in the pages browser on those files alone: its named
// set keeps what the report counted there, and "Other" keeps no page.
TEST_P(CrawlReportFiguresTest, EachKindOfFileListsTheFilesItCounts)
{
    // Asks the store the way the pages browser does, with the named set passed in the status
    // field. It also checks that the separate count query agrees with the list for each kind.
    const auto listed = [&](std::string_view kind) {
        PageQuery query;
        query.resourceType = "files";
        query.status = FileKinds::pageSet(kind);
        std::vector<std::string> urls;
        for (const auto& page : crawl.store().pages(crawl.id(), query))
            urls.push_back(page.url);
        EXPECT_EQ(crawl.store().pageCount(crawl.id(), query), static_cast<std::int64_t>(urls.size())) << kind;
        return urls;
    };
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    for (const auto& kind : report.fileKinds)
        EXPECT_EQ(static_cast<std::int64_t>(listed(kind.label).size()), kind.count) << kind.label;
    EXPECT_EQ(listed("Images"), (std::vector<std::string>{crawl.address("/img.png")}));
    EXPECT_EQ(listed("Scripts"), (std::vector<std::string>{crawl.address("/app.js")}));
    for (const std::string_view none : {"Fonts", "Other"})
        EXPECT_TRUE(listed(none).empty()) << none;
    // A set name with the right prefix but an unknown kind gives nothing, not some default kind.
    EXPECT_EQ(FileKinds::ofPageSet("files:Nothing"), std::nullopt);
}

TEST_P(CrawlReportFiguresTest, CountsIssuesAndScoresPages)
{
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    // Six issues are stored but the total is five: the "info" finding is counted only under
    // notices. The three critical ones include those on the 404 and on the image.
    EXPECT_EQ(report.issues, 5);
    EXPECT_EQ(report.critical, 3);
    EXPECT_EQ(report.notices, 1);
    EXPECT_EQ(report.issuePages, 4);
    // Of the four HTML pages: "/b" critical, "/a" warnings only; "/c"'s finding is on a 404.
    EXPECT_EQ(report.criticalPages, 1);
    EXPECT_EQ(report.warningPages, 1);
    EXPECT_EQ(report.cleanPages, 2);
    // (2 × 100 + 1 × 60 + 1 × 0) / 4 = 65. A page with both severities, such as /b, is scored
    // once, by the worse one.
    EXPECT_EQ(report.health(), 65);
    EXPECT_EQ(report.healthGrade(), "Needs work");
}

TEST_P(CrawlReportFiguresTest, MeasuresTimesWeightsAndContent)
{
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    // All nine timed responses count, files and errors included. Sorted they are 0.05, 0.1, 0.12,
    // 0.15, 0.2, 0.3, 0.5, 1.0 and 2.0; the fifth is the median, and both high percentiles land on
    // the last.
    EXPECT_DOUBLE_EQ(report.p50, 0.2);
    EXPECT_DOUBLE_EQ(report.p90, 2.0);
    EXPECT_DOUBLE_EQ(report.p99, 2.0);
    // The average of 0.05 and 0.1. Pages without a measured time to first byte are left out, not
    // taken as 0.
    EXPECT_DOUBLE_EQ(report.ttfbAverage, 0.075);
    // The lower bound belongs to the bucket: 0.2 s falls into 200–400, not below 200.
    EXPECT_EQ(
        report.responseBuckets,
        (std::vector<Distribution>{{"<200", 4}, {"200–400", 2}, {"400–800", 1}, {"0.8–1.6 s", 1}, {">1.6 s", 1}}));
    // Among the HTML pages with metrics the weights are 100, 200 and 300 and the request counts 1,
    // 5 and 9, so the middle ones are 200 and 5.
    EXPECT_EQ(report.medianWeight, 200);
    EXPECT_EQ(report.medianRequests, 5);
    // The ratios are 0.3 for /a and 1.5, limited to 1, for /b. With two values the upper one is
    // taken, not their average.
    EXPECT_DOUBLE_EQ(report.medianTextRatio, 1.0);
    EXPECT_EQ(report.compressedPages, 1);
    EXPECT_EQ(report.schemaPages, 2);
    EXPECT_EQ(report.socialPages, 1);
    EXPECT_EQ(report.questionPages, 1);
    EXPECT_EQ(report.answeredPages, 1);
    EXPECT_EQ(report.renderedPages, 1);
    EXPECT_EQ(report.schemaTypes, (std::vector<Distribution>{{"Article", 2}, {"Product", 1}}));

    std::vector<std::string> slowest;
    for (const auto& line : report.slowest)
        slowest.push_back(line.url);
    EXPECT_EQ(slowest, (std::vector<std::string>{crawl.address("/img.png"), crawl.address("/d"), crawl.address("/b"),
                                                 crawl.address("/a"), crawl.address("/e"), crawl.address("/app.js")}));
    // The empty optional is the missing time to first byte; the last two numbers are inbound links
    // and depth.
    EXPECT_EQ(report.slowest.front(), (CrawlReport::PageLine{crawl.address("/img.png"), 200, std::nullopt, 2.0, 0, 1}));
    std::vector<std::pair<std::string, std::int64_t>> linked;
    for (const auto& line : report.mostLinked)
        linked.emplace_back(line.url, line.inbound);
    EXPECT_EQ(
        linked,
        (std::vector<std::pair<std::string, std::int64_t>>{
            {crawl.address("/b"), 4}, {crawl.address("/e"), 3}, {crawl.address("/d"), 2}, {crawl.address("/c"), 1}}));
}

TEST_P(CrawlReportFiguresTest, RatiosInTheirFixedOrder)
{
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> ratios;
    for (const auto& ratio : report.ratios)
        ratios.emplace_back(ratio.name, ratio.part, ratio.whole);
    // The order is part of the contract, because readers such as the concentration test below pick
    // ratios by index. The duplicate share counts /a and /b, which share a title finding; the
    // sitemap coverage is "/" and "/f" out of three addresses, with the queued one not crawled.
    EXPECT_EQ(ratios, (std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>{
                          {"Indexable share", 3, 4},
                          {"Crawl efficiency", 4, 11},
                          {"Sitemap coverage", 2, 3},
                          {"Sitemap orphans", 1, 3},
                          {"Within three clicks", 3, 4},
                          {"Link concentration", 4, 11},
                          {"Duplicate share", 2, 4},
                          {"Alt text coverage", 2, 3},
                          {"Structured data coverage", 2, 4},
                          {"Compressed HTML", 1, 4},
                      }));
    EXPECT_EQ(report.ratios[3].meaning, "Sitemap URLs that no internal link points to");
}

// What the issues are on is said against the URLs checked, and those never fetched add up with
// them to the URLs found: the findings about the site, stored on its robots.txt and sitemaps
// (addresses with no row of the crawl), are counted with the files, as are the files pages load;
// a finding on a URL not fetched yet is in neither whole, and a file in the queue is no URL.
TEST(CrawlReportTest, WhatTheIssuesAreOnNeverExceedsTheURLs)
{
    struct Place {
        const char* path;
        const char* state; // "" for an address with no row
        bool file;
        const char* severity; // "" for none
        const char* type;
    };
    // The nine places cover fetched and queued pages, page files, and site files without a row.
    // The "info" finding on /sitemap-2.xml adds neither to the issues nor to the files with
    // issues.
    const std::vector<Place> places{
        {"/", "done", false, "warning", "Missing meta description"},
        {"/a", "done", false, "", ""},
        {"/gone", "done", false, "critical", "Client error"},
        {"/later", "queued", false, "warning", "Missing H1"},
        {"/app.js", "done", true, "warning", "Client error"},
        {"/logo.png", "queued", true, "", ""},
        {"/robots.txt", "", false, "warning", "robots.txt has problems"},
        {"/sitemap.xml", "", false, "critical", "Sitemap unreadable"},
        {"/sitemap-2.xml", "", false, "info", "Sitemap not in robots.txt"},
    };
    for (const bool inFile : {false, true}) {
        test::TempDir folder;
        ReportCrawl crawl(inFile ? folder.file("crawl.sqlite").string() : ":memory:", "https://example.com/", "crawl-1");
        for (const auto& place : places) {
            const auto address = crawl.address(place.path);
            if (std::string(place.state) == "done") {
                auto record = ReportCrawl::htmlPage(address);
                if (place.file) record.contentType = "application/javascript";
                if (std::string(place.path) == "/gone") record.status = 404;
                crawl.page(record);
            } else if (std::string(place.state) == "queued") {
                crawl.bareRow(address, "queued");
            }
            // The source column is what makes a row a file here; the content type alone does not.
            // The update needs no session, since each store holds a single crawl.
            if (place.file) crawl.store().run("UPDATE page_rows SET source='resource' WHERE url=?", {address});
            // Looks at the first character, which is the terminator for an empty string, so places
            // without a severity get no issue.
            if (*place.severity) crawl.issue(address, place.type, place.severity);
        }
        const auto report = CrawlReports(crawl.store()).report(crawl.id());
        EXPECT_EQ(report.urls, 3) << inFile;
        EXPECT_EQ(report.notFetched, 1) << "the queued picture is no URL";
        EXPECT_EQ(report.issuePages, 2) << "\"/\" and the 404";
        EXPECT_EQ(report.issueFiles, 3) << "the script, robots.txt and the sitemap";
        // The six are the warnings and critical findings. The one on /later is among them,
        // although its address is in neither issuePages nor issueFiles.
        EXPECT_EQ(report.issues, 6);
        EXPECT_EQ(IssueReach::text(report, std::locale::classic()), "2 of 3 URLs and 3 files");
    }
}

// The element at index n × p, rounded down, is taken from the sorted times. With ten values p50 is
// index 5, which is 0.6, and p90 and p99 both reach index 9, the last.
TEST(CrawlReportTest, PercentilesTakeTheElementWithoutInterpolation)
{
    ReportCrawl crawl;
    for (int index = 1; index <= 10; ++index) {
        auto record = ReportCrawl::htmlPage(crawl.address("/p" + std::to_string(index)));
        record.responseTime = index / 10.0;
        crawl.page(record);
    }
    const auto report = CrawlReports(crawl.store()).report(crawl.id());
    EXPECT_DOUBLE_EQ(report.p50, 0.6);
    EXPECT_DOUBLE_EQ(report.p90, 1.0);
    EXPECT_DOUBLE_EQ(report.p99, 1.0);
}

// A tenth is rounded down but is at least one target. With 25 targets the top two have 25 + 24 of
// 325 links; with 7 targets the single top one has 7 of 28.
TEST(CrawlReportTest, LinkConcentrationTakesTheTopTenthOfTargets)
{
    for (auto [targets, expected] : {std::pair{25, 25 + 24}, std::pair{7, 7}}) {
        ReportCrawl crawl;
        std::int64_t total = 0;
        // Target t is linked from t sources, so the most-linked targets are the last ones.
        for (int target = 1; target <= targets; ++target) {
            for (int source = 0; source < target; ++source) {
                crawl.link(crawl.address("/s" + std::to_string(source)), crawl.address("/t" + std::to_string(target)));
                ++total;
            }
        }
        const auto report = CrawlReports(crawl.store()).report(crawl.id());
        // Index 5 is "Link concentration" in the fixed order of the ratios. No page rows are
        // stored here, so the figure comes from the links alone.
        EXPECT_EQ(report.ratios[5].part, expected) << targets;
        EXPECT_EQ(report.ratios[5].whole, total);
    }
}

} // namespace
} // namespace talvix
