#include <gtest/gtest.h>

#include <string>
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
