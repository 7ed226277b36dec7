/*
 * Fills a crawl with hand-made page records, runs CrawlReports::aiVisibility on its store with a
 * robots.txt text, and compares the counters and per-section results. The first test varies one
 * page signal at a time under an empty robots text; the second keeps the pages plain and varies
 * the robots text.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// Assigns a fresh PageExtras so that a test can write through extras-> straight away.
PageRecord page(ReportCrawl& crawl, const std::string& path)
{
    auto record = ReportCrawl::htmlPage(crawl.address(path));
    record.extras = PageExtras();
    return record;
}

TEST(AIVisibilityReportTest, CountsOnlyWorkingHTMLPagesAndTheirSignals)
{
    ReportCrawl crawl;
    auto redirected = page(crawl, "/moved");
    redirected.status = 301;
    crawl.page(redirected);
    for (auto [path, type] : {std::pair{"/photo.png", "image/png"}, std::pair{"/notes.txt", "text/plain"}}) {
        auto other = page(crawl, path);
        other.contentType = type;
        crawl.page(other);
    }
    // XHTML counts as HTML despite the charset suffix, and the upper-case header directive still
    // counts as nosnippet.
    auto xhtml = page(crawl, "/x");
    xhtml.contentType = "application/xhtml+xml; charset=utf-8";
    xhtml.xRobots = "NOSNIPPET";
    crawl.page(xhtml);
    // A snippet limit of 0 counts as nosnippet; the limit of 50 below does not, though its
    // noimageai counts towards noai.
    auto snippetZero = page(crawl, "/s0");
    snippetZero.robots = {"max-snippet:0"};
    crawl.page(snippetZero);
    auto snippetFifty = page(crawl, "/s50");
    snippetFifty.robots = {"max-snippet:50", "noimageai"};
    crawl.page(snippetFifty);
    // Skips the page() helper, so its robots directives must count without the extras set there.
    // It is the one page missing from indexable: 8 - 1 = 7.
    auto bare = ReportCrawl::htmlPage(crawl.address("/bare"));
    bare.robots = {"noindex", "nosnippet", "noai"};
    crawl.page(bare);
    // Only /r1 is jsDependent: 59 raw words are under half of 120, while 60 is exactly half. /r3
    // has no raw words, but 49 in total is too few to judge.
    for (auto [path, words, raw] : {std::tuple{"/r1", 120, 59}, std::tuple{"/r2", 120, 60}, std::tuple{"/r3", 49, 0}}) {
        auto rendered = page(crawl, path);
        rendered.wordCount = words;
        rendered.extras->rendered = true;
        rendered.extras->rawWordCount = raw;
        crawl.page(rendered);
    }
    auto rich = page(crawl, "/rich");
    rich.extras->schemaTypes = {"Article"};
    rich.extras->author = "A. Writer";
    rich.extras->modified = "2024-05-01";
    rich.extras->questionHeadings = 2;
    rich.extras->answeredQuestions = 1;
    crawl.page(rich);
    // A row still queued must not reach any count.
    crawl.bareRow(crawl.address("/queued"), "queued");

    const auto report = CrawlReports(crawl.store()).aiVisibility(crawl.id(), "");
    EXPECT_EQ(report.htmlPages, 8);
    EXPECT_EQ(report.indexable, 7);
    EXPECT_EQ(report.nosnippet, 3);
    EXPECT_EQ(report.noai, 2);
    EXPECT_EQ(report.schema, 1);
    EXPECT_EQ(report.authored, 1);
    EXPECT_EQ(report.dated, 1);
    EXPECT_EQ(report.questions, 1);
    EXPECT_EQ(report.answered, 1);
    EXPECT_EQ(report.rendered, 3);
    EXPECT_EQ(report.jsDependent, 1);
    // Pages directly under the root share the section "/", so all eight land there.
    EXPECT_EQ(report.sections, (std::vector<AIVisibility::SectionAccess>{{"/", 8, {}}}));
}

TEST(AIVisibilityReportTest, SectionsAreOrderedAndCheckedAgainstRobots)
{
    ReportCrawl crawl;
    for (const auto* path : {"/a/1", "/a/2", "/a/3", "/blog/1", "/blog/2", "/blog/3", "/c"}) {
        crawl.page(page(crawl, path));
    }
    CrawlReports reports(crawl.store());
    const auto open = reports.aiVisibility(crawl.id(), "");
    // Larger sections come first, so "/" with its single page /c is last.
    EXPECT_EQ(open.sections, (std::vector<AIVisibility::SectionAccess>{{"/a", 3, {}}, {"/blog", 3, {}}, {"/", 1, {}}}));

    // Only the agent with its own group is blocked, and only in /blog; the empty Disallow leaves
    // the others free.
    const auto gpt =
        reports.aiVisibility(crawl.id(), "User-agent: GPTBot\nDisallow: /blog/\n\nUser-agent: *\nDisallow:\n");
    EXPECT_EQ(gpt.sections,
              (std::vector<AIVisibility::SectionAccess>{{"/a", 3, {}}, {"/blog", 3, {"GPTBot"}}, {"/", 1, {}}}));

    const auto closed = reports.aiVisibility(crawl.id(), "User-agent: *\nDisallow: /\n");
    std::vector<std::string> everyone;
    for (const auto& crawler : AICrawlers::all())
        everyone.emplace_back(crawler.agent);
    // Pins the list size, so adding or removing a crawler means updating this number.
    ASSERT_EQ(everyone.size(), 12u);
    for (const auto& section : closed.sections)
        EXPECT_EQ(section.blocked, everyone) << section.section;

    ReportCrawl empty;
    // With no pages there are no sections to block, so even a closed robots text gives the default
    // report.
    EXPECT_EQ(CrawlReports(empty.store()).aiVisibility(empty.id(), "User-agent: *\nDisallow: /\n"), AIVisibility());
}

} // namespace
} // namespace talvix
