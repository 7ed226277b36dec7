#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix {
namespace {

TEST(CrawlFigures, AnHTMLPageAnswers2xxWithAnHTMLType)
{
    struct Case {
        int status;
        const char* contentType;
        bool htmlPage;
        bool response;
    };
    const std::vector<Case> cases{
        {200, "text/html; charset=utf-8", true, true},
        {299, "Application/XHTML+XML", true, true},
        {404, "text/html", false, true},
        {301, "text/html", false, true},
        {500, "text/html", false, true},
        {200, "image/png", false, true},
        {200, "text/plain", false, true},
        {0, "text/html", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrawlFigures::isHTMLPage(c.status, c.contentType), c.htmlPage) << c.status << " " << c.contentType;
        EXPECT_EQ(CrawlFigures::isResponse(c.status), c.response) << c.status;
    }
}

TEST(CrawlFigures, IssuesLeaveNoticesOut)
{
    EXPECT_TRUE(CrawlFigures::isIssue(Severity::critical));
    EXPECT_TRUE(CrawlFigures::isIssue(Severity::warning));
    EXPECT_FALSE(CrawlFigures::isIssue(Severity::info));
    EXPECT_TRUE(CrawlFigures::isIssue(std::string("warning")));
    EXPECT_FALSE(CrawlFigures::isIssue(std::string("info")));
    CrawlSummary summary;
    summary.critical = 2;
    summary.warnings = 5;
    EXPECT_EQ(CrawlFigures::issues(summary), 7);
}

TEST(CrawlFigures, AShareOfPagesNeverExceedsAllOfThem)
{
    struct Case {
        std::int64_t pages;
        std::int64_t htmlPages;
        double share;
    };
    const std::vector<Case> cases{
        {1, 8, 12.5},
        {268, 268, 100},
        // Affected pages counted after the page count was: a dashboard between two refreshes.
        {512, 268, 100},
        {0, 268, 0},
        {-3, 268, 0},
        {5, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CrawlFigures::pageShare(c.pages, c.htmlPages), c.share) << c.pages << " of " << c.htmlPages;
}

// What waits is counted with the URLs checked beside it, so that the two make the URLs found: the
// newest sample of a running crawl is of another moment than the store's counts (a run that found
// more since: 22 checked, 500 queued, against the store's 521 found), and the summary's queued rows
// hold the files pages load.
TEST(CrawlFigures, WhatWaitsAddsUpWithTheURLsCheckedToTheURLsFound)
{
    MetricSample later;
    later.crawled = 22;
    later.discovered = 524;
    later.queued = 500;
    CrawlSummary summary;
    summary.queued = 373;
    struct Case {
        std::optional<MetricSample> latest;
        std::optional<CrawlFigures::URLCounts> stored;
        std::int64_t waiting;
    };
    const std::vector<Case> cases{
        {later, CrawlFigures::URLCounts{22, 521}, 499},
        {std::nullopt, CrawlFigures::URLCounts{161, 532}, 371},
        {later, std::nullopt, 500},
        {std::nullopt, std::nullopt, 373},
        {std::nullopt, CrawlFigures::URLCounts{5, 4}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrawlFigures::urlsWaiting(c.latest, summary, c.stored), c.waiting) << c.waiting;
        if (c.stored) {
            EXPECT_EQ(CrawlFigures::pagesCrawled(c.latest, summary, c.stored) +
                          CrawlFigures::urlsWaiting(c.latest, summary, c.stored),
                      std::max(c.stored->found, c.stored->checked));
        }
    }
}

// The live cards' queue leaves out the URLs a connection is fetching, as the engine's own queue
// does (its sample: 524 found, 22 finished, 498 queued, so 4 of its 6 fetches are URLs and 2 are
// files): with the URLs checked and those in flight it makes the URLs found. Once the crawl no
// longer runs nothing is in flight, whatever its last sample held; before any count, nothing waits.
// A sample of an earlier moment than the store's counts holds no more in flight than is unchecked.
TEST(CrawlFigures, TheLiveQueueLeavesTheURLsInFlightOut)
{
    MetricSample later;
    later.crawled = 22;
    later.discovered = 524;
    later.queued = 498;
    later.inFlight = 6;
    EXPECT_EQ(CrawlFigures::urlsInFlight(later), 4);
    EXPECT_EQ(CrawlFigures::urlsInFlight(std::nullopt), 0);
    CrawlSummary summary;
    summary.queued = 373;
    struct Case {
        std::optional<MetricSample> latest;
        std::optional<CrawlFigures::URLCounts> stored;
        bool running;
        std::int64_t queue;
    };
    const std::vector<Case> cases{
        {later, CrawlFigures::URLCounts{22, 521}, true, 495},
        {later, CrawlFigures::URLCounts{22, 521}, false, 499},
        {std::nullopt, CrawlFigures::URLCounts{161, 532}, true, 371},
        {later, std::nullopt, true, 498},
        {std::nullopt, std::nullopt, true, 0},
        {later, CrawlFigures::URLCounts{519, 521}, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrawlFigures::liveQueue(c.latest, summary, c.stored, c.running), c.queue) << c.queue;
        // A sample still fetching URLs the store has checked counts no more in flight than are
        // unchecked (519 of 521), so the sum never passes the URLs found.
        if (c.stored) {
            EXPECT_EQ(c.stored->checked + CrawlFigures::liveInFlight(c.latest, summary, c.stored, c.running) + c.queue,
                      c.stored->found)
                << c.queue;
        }
    }
}

// A finding about the site is on its robots.txt, a sitemap or its start address for the site as a
// whole: no list of pages shows it.
TEST(CrawlFigures, OnlyAFindingAboutPagesListsPages)
{
    const std::vector<std::tuple<const char*, const char*, bool>> cases{
        {"Missing title", "Content", true},
        {"Client error", "HTTP", true},
        {"Robots restriction", "Crawl", true},
        {"Sitemap URL redirects", "Sitemaps", true},
        {"robots.txt has problems", "Essentials", false},
        {"Sitemap has invalid lastmod", "Sitemaps", false},
        {"No sitemap discovered", "Essentials", false},
        {"AI crawlers restricted", "AI and answers", false},
    };
    for (const auto& [type, category, lists] : cases)
        EXPECT_EQ(CrawlFigures::listsPages(type, category), lists) << type;
}

TEST(CrawlFigures, ALinkToThePageItselfLinksNoOtherPage)
{
    EXPECT_FALSE(CrawlFigures::linksAnotherPage("https://a.test/", "https://a.test/"));
    EXPECT_TRUE(CrawlFigures::linksAnotherPage("https://a.test/", "https://a.test/b"));
    EXPECT_FALSE(CrawlFigures::linksAnotherPage(std::int64_t(4), std::int64_t(4)));
}

TEST(CrawlFigures, PercentilesPickAnElementWithoutInterpolating)
{
    const std::vector<double> times{0.1, 0.2, 0.3, 0.4};
    EXPECT_DOUBLE_EQ(CrawlFigures::percentile(times, 0.5), 0.3) << "the upper middle of an even count";
    EXPECT_DOUBLE_EQ(CrawlFigures::percentile(times, 0.99), 0.4);
    EXPECT_DOUBLE_EQ(CrawlFigures::percentile(times, 0), 0.1);
    EXPECT_DOUBLE_EQ(CrawlFigures::percentile({}, 0.5), 0);
}

} // namespace
} // namespace talvix
