/*
 * Checks what the sidebar lists for an open crawl without building a widget. SidebarScreens::of()
 * takes the session, whether it is active, its summary, the newest sample if there is one and the
 * number of HTML pages, and returns the entries in three groups plus an optional progress. The
 * tests vary one of these inputs at a time and read the entries by position, with Issues at
 * main[1] and Pages at main[2]. One test feeds the same figures to the live cards and expects
 * equal counts.
 */
#include "TalvixApp/Shell/SidebarScreens.h"

#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

using Screen = Route::Screen;

// Returns the session by value, so a test can set a failure reason on its own copy.
CrawlSession crawlIn(CrawlState state)
{
    return CrawlSession("s", "https://a.example/", Date(), state, CrawlSettings());
}

std::vector<QString> titles(const std::vector<SidebarEntry>& entries)
{
    std::vector<QString> result;
    for (const auto& entry : entries) result.push_back(entry.title);
    return result;
}

TEST(SidebarScreens, EntriesFollowTheStateOfTheOpenCrawl)
{
    // The active flag is listed beside the state because of() takes it as a separate argument; the
    // two are not derived from each other here.
    struct Case {
        CrawlState state;
        bool active;
        QString first;
        Icon::Name firstIcon;
        bool progress;
        bool groups;
    };
    // Interrupted is the mixed case: it is not active and has the report groups of an ended crawl,
    // yet keeps the live map and the progress of an unfinished one.
    const std::vector<Case> cases{
        {CrawlState::running, true, "Live map", Icon::Name::live, true, false},
        {CrawlState::paused, true, "Live map", Icon::Name::live, true, false},
        {CrawlState::interrupted, false, "Live map", Icon::Name::live, true, true},
        {CrawlState::completed, false, "Dashboard", Icon::Name::dashboard, false, true},
        {CrawlState::stopped, false, "Dashboard", Icon::Name::dashboard, false, true},
        {CrawlState::failed, false, "Dashboard", Icon::Name::dashboard, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.state));
        const auto screens =
            SidebarScreens::of(crawlIn(c.state), c.active, CrawlSummary(), std::nullopt, 0, std::nullopt);
        // Stops the test here if entries are missing, since the lines below index into the group.
        ASSERT_EQ(screens.main.size(), 4u);
        EXPECT_EQ(screens.main[0].title, c.first);
        EXPECT_EQ(screens.main[0].icon, c.firstIcon);
        // The expected route is derived from the title: "Live map" must lead to live, "Dashboard"
        // to overview.
        EXPECT_EQ(screens.main[0].route, Route(c.first == "Live map" ? Screen::live : Screen::overview));
        EXPECT_EQ(titles(screens.main), (std::vector<QString>{c.first, "Issues", "Pages", "Site map"}));
        EXPECT_EQ(screens.progress.has_value(), c.progress);
        EXPECT_EQ(!screens.reports.empty(), c.groups);
        EXPECT_EQ(!screens.explore.empty(), c.groups);
    }
}

TEST(SidebarScreens, GroupsListTheReportsAndExploreScreens)
{
    const auto screens =
        SidebarScreens::of(crawlIn(CrawlState::completed), false, CrawlSummary(), std::nullopt, 0, std::nullopt);
    EXPECT_EQ(titles(screens.reports),
              (std::vector<QString>{"Images", "Outbound links", "Sitemaps & robots", "Page speed"}));
    EXPECT_EQ(titles(screens.explore), (std::vector<QString>{"AI visibility", "Competitor analysis", "Content strategy",
                                                             "Duplicates & links", "Toolkit", "History"}));
    // Strategy and content are easily swapped: "Content strategy" leads to strategy, and
    // "Duplicates & links" leads to content.
    EXPECT_EQ(screens.explore[2].route, Route(Screen::strategy));
    EXPECT_EQ(screens.explore[3].route, Route(Screen::content));
    EXPECT_EQ(screens.reports[2].icon, Icon::Name::note);
}

TEST(SidebarScreens, CountsAndProgressComeFromTheSummaryAndTheNewestSample)
{
    CrawlSummary summary;
    summary.discovered = 50;
    summary.queued = 20;
    summary.crawled = 30;
    summary.critical = 2;
    summary.warnings = 5;
    const auto running = crawlIn(CrawlState::running);

    // "Pages" is the crawl's HTML pages, as the model counts them.
    auto screens = SidebarScreens::of(running, true, summary, std::nullopt, 28, std::nullopt);
    // Issues adds critical and warnings, 2 + 5 = 7. Pages shows the 28 passed in, not the 30
    // crawled.
    EXPECT_EQ(screens.main[1].count, 7);
    EXPECT_EQ(screens.main[2].count, 28);
    // Without a sample the progress is the summary's crawled over discovered, 30 of 50; the 20
    // queued do not enter it.
    EXPECT_EQ(screens.progress, (SidebarProgress{30, 50}));

    MetricSample sample;
    sample.crawled = 1200;
    sample.discovered = 3400;
    // With a sample, its figures replace the summary's, although both are passed.
    screens = SidebarScreens::of(running, true, summary, sample, 28, std::nullopt);
    EXPECT_EQ(screens.progress, (SidebarProgress{1200, 3400}));

    screens = SidebarScreens::of(running, true, CrawlSummary(), std::nullopt, 0, std::nullopt);
    // With nothing discovered the total is still 1, not 0, so the fraction comes out as 0 and not
    // as a division by zero.
    EXPECT_EQ(screens.progress, (SidebarProgress{0, 1}));
    EXPECT_EQ(screens.progress->fraction(), 0);
}

TEST(SidebarScreens, ACrawlThatReachedNothingCountsNoPages)
{
    // The start page's error is a row of the crawl, not a page of the site.
    CrawlSummary summary;
    summary.discovered = 1;
    summary.crawled = 1;
    summary.failed = 1;
    auto failed = crawlIn(CrawlState::failed);
    failed.failure = "robots.txt request failed";
    failed.nothingAnswered = true;
    // The count is absent rather than 0, even though the summary has one crawled row.
    EXPECT_EQ(SidebarScreens::of(failed, false, summary, std::nullopt, 0, std::nullopt).main[2].count, std::nullopt);
    // A crawl that failed on the way, with pages fetched, keeps its count, whatever its reason.
    EXPECT_EQ(
        SidebarScreens::of(crawlIn(CrawlState::failed), false, summary, std::nullopt, 1, std::nullopt).main[2].count,
        1);
    auto full = crawlIn(CrawlState::failed);
    full.failure = "The disk is full (database or disk is full)";
    // The 111 comes from the page count argument; summary.crawled is still 1 here.
    EXPECT_EQ(SidebarScreens::of(full, false, summary, std::nullopt, 111, std::nullopt).main[2].count, 111);
}

// A paused crawl whose newest sample lags the summary, with many notices among its issues: the
// sidebar and the live cards still show one count of pages and one of issues.
TEST(SidebarScreens, CountsAgreeWithTheLiveCards)
{
    CrawlSummary summary;
    summary.crawled = 233;
    summary.critical = 95;
    summary.warnings = 400;
    MetricSample sample;
    sample.crawled = 230;
    sample.discovered = 900;
    sample.issues = 1353;
    sample.htmlPages = 228;
    const auto screens =
        SidebarScreens::of(crawlIn(CrawlState::paused), true, summary, sample, sample.htmlPages, std::nullopt);
    // Both cards get the same sample and summary as the sidebar, so a difference below can only
    // come from how each one picks its figures.
    const auto progress = ProgressCard::figures(sample, summary, std::nullopt, true, 10, std::nullopt, std::nullopt);
    const auto handoff =
        Handoff::figures(CrawlState::stopped, sample, summary, sample.htmlPages, 10, true, std::nullopt, std::nullopt);
    EXPECT_EQ(screens.main[2].count, 228);
    EXPECT_EQ(handoff.htmlPages, 228);
    // Crawled follows the sample's 230, not the summary's 233.
    EXPECT_EQ(progress.crawled, 230);
    EXPECT_EQ(handoff.crawled, 230);
    // 95 critical + 400 warnings = 495. The sample's 1353 includes the notices and must not show
    // up in any of the three.
    EXPECT_EQ(screens.main[1].count, 495);
    EXPECT_EQ(progress.issues, 495);
    EXPECT_EQ(handoff.issues, 495);
}

TEST(SidebarScreens, PagesStaysSelectedWhileAPageIsInspected)
{
    // The entry's screen comes first, the current route second. The inspector counts as part of
    // Pages and of no other entry tested here.
    EXPECT_TRUE(isSelected(Screen::pages, Route::inspector("https://a.example/x")));
    EXPECT_TRUE(isSelected(Screen::issues, Screen::issues));
    EXPECT_FALSE(isSelected(Screen::issues, Route::inspector("https://a.example/x")));
    // Compare and newCrawl are routes of their own and must not light up the dashboard or the live
    // map.
    EXPECT_FALSE(isSelected(Screen::overview, Screen::compare));
    EXPECT_FALSE(isSelected(Screen::live, Screen::newCrawl));
}

} // namespace
} // namespace talvix
