/*
 * Checks how a stored crawl becomes the content of a report: issue groups, sample explanations,
 * page lists, the start page and the optional sections. The fixture builds one small stopped
 * crawl, and its tests add issues or links, or change the request, before gathering. The last test
 * stands apart from the fixture: it gathers from a database file while a second thread keeps
 * reading the same store, and compares each result with one gathered alone. Cancellation and the
 * callback that receives the content midway are covered as well.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unordered_set>

#include "Support/EnglishLocale.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/ReportCrawl.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"
#include "TalvixCore/Store/CrawlStore/StoreFixtures.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// Holds a start page and thirty pages, /p00 to /p29, each of the thirty with the same warning. On
// top come two critical issues and one notice, so a test meets three severities and one list
// longer than the usual cap of 25.
class ReportGatheringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crawl.page(ReportCrawl::htmlPage(crawl.address("/"), 0));
        for (int k = 0; k < 30; ++k) {
            // The zero padding makes text order and number order agree, so /p03 sorts before /p10.
            const auto path = "/p" + std::string(k < 10 ? "0" : "") + std::to_string(k);
            crawl.page(ReportCrawl::htmlPage(crawl.address(path)));
            crawl.issue(crawl.address(path), "Missing description", "warning", "", "No description.", "Write one.");
        }
        // /p07 is stored before /p03 on purpose: the sample explanation is expected from /p03, so
        // it can't simply be the first one stored.
        crawl.issue(crawl.address("/p07"), "Missing title", "critical", "", "No title.", "Add one.");
        crawl.issue(crawl.address("/p03"), "Missing title", "critical", "", "No title here.", "Add it.");
        crawl.issue(crawl.address("/"), "Image without dimensions", "info", "", "Sizes help layout.", "");
        request.session = crawl.session();
        // Set on the request's copy of the session; this state is what the expectation that the
        // report is partial rests on.
        request.session.state = CrawlState::stopped;
        request.host = "example.com";
        request.numbers = test::englishLocale();
    }

    ReportCrawl crawl;
    ReportRequest request;
};

TEST_F(ReportGatheringTest, GathersGroupsSamplesAndCappedLists)
{
    const auto c = gatherReportContent(crawl.store(), request);
    ASSERT_EQ(c.groups.size(), 3u);
    // Severity outranks size: two critical pages come before thirty warnings.
    EXPECT_EQ(c.groups[0].type, "Missing title");
    EXPECT_EQ(c.explanations.at("Missing title").url, crawl.address("/p03"));
    EXPECT_EQ(c.explanations.at("Image without dimensions").explanation, "Sizes help layout.");
    EXPECT_TRUE(c.partial);
    EXPECT_EQ(c.host, "example.com");
    ASSERT_TRUE(c.home);
    EXPECT_EQ(c.critical, (std::unordered_set<std::string>{crawl.address("/p03"), crawl.address("/p07")}));
    // Three groups but two lists: the notice keeps its explanation and gets no page list.
    EXPECT_EQ(c.lists.size(), 2u);
    const auto& capped = c.lists.at("Missing description");
    EXPECT_EQ(capped.rows.size(), 25u);
    // The title counts against the full total, and the closing line gives the rest: 30 − 25 = 5.
    EXPECT_EQ(capped.title, "The first 25 of 30 pages");
    EXPECT_EQ(capped.more, "5 more pages are in the Issues CSV.");
    EXPECT_FALSE(c.lists.contains("Image without dimensions"));
    // Strategy has to be asked for in the request, while authority is gathered without asking.
    EXPECT_FALSE(c.strategy);
    ASSERT_TRUE(c.authority);
    EXPECT_FALSE(c.authority->sections.empty());

    // Lifts the cap of 25, so the same list now carries all its rows.
    request.everyPage = true;
    EXPECT_EQ(gatherReportContent(crawl.store(), request).lists.at("Missing description").rows.size(), 30u);
}

TEST_F(ReportGatheringTest, AFrenchWindowsReportDatesItsCrawlInEnglish)
{
    request.session.started = Date::fromUnixSeconds(1798545600); // 29 December 2026, noon in UTC
    // The French locale must not reach the month name or the order of the date; the time zone
    // still decides which day it is.
    request.dates = {"fr_FR", "UTC"};
    const auto c = gatherReportContent(crawl.store(), request);
    EXPECT_EQ(c.day(c.started), "29 December 2026");
}

TEST_F(ReportGatheringTest, AMissingFileSaysWhichPagesUseIt)
{
    // A script every page loads is missing: it is used on them, though none links to it.
    crawl.issue(crawl.address("/_static/jquery.js"), "Client error", "critical", "HTTP 404");
    // The "script" kind is what turns the note from "linked on" into "used on".
    for (const char* page : {"/p00", "/p01", "/p02"})
        crawl.link(crawl.address(page), crawl.address("/_static/jquery.js"), "script");
    crawl.issue(crawl.address("/gone"), "Client error", "critical", "HTTP 404");
    crawl.link(crawl.address("/p04"), crawl.address("/gone"));
    // No link to this address is stored, which gives the third wording instead of a count of zero.
    crawl.issue(crawl.address("/lost"), "Client error", "critical", "HTTP 404");
    const auto c = gatherReportContent(crawl.store(), request);
    // Notes are looked up by address, so the test doesn't depend on the order of the rows. An
    // absent row would read as an empty note and fail the comparison.
    std::map<std::string, std::string> notes;
    for (const auto& row : c.lists.at("Client error").rows)
        notes[row.url.value_or("")] = row.note;
    EXPECT_EQ(notes[crawl.address("/_static/jquery.js")], "HTTP 404 \u00B7 used on 3 pages");
    EXPECT_EQ(notes[crawl.address("/gone")], "HTTP 404 \u00B7 linked on 1 page");
    EXPECT_EQ(notes[crawl.address("/lost")], "HTTP 404 \u00B7 no page links to it");
}

TEST_F(ReportGatheringTest, AStopBeforeTheListsEndsTheGathering)
{
    std::stop_source stop;
    // The stop is requested before the call, so the gathering has to notice a token that is
    // already stopped, and it reports that by throwing instead of returning half a report.
    stop.request_stop();
    EXPECT_THROW(gatherReportContent(crawl.store(), request, stop.get_token()), Cancelled);
}

TEST_F(ReportGatheringTest, TheStartPageIsPhotographedBeforeTheCriticalAddressesAreRead)
{
    std::optional<std::string> shotOf;
    // Starts as true so that a callback that never runs fails the test; the empty address above
    // guards the same way.
    bool hadCritical = true;
    // The callback sees the content while it is still being filled: the start page is already
    // known, the set of critical addresses is not. A screenshot can therefore begin before the
    // slower reads are done.
    gatherReportContent(crawl.store(), request, {}, [&](const ReportContent& sofar) {
        shotOf = screenshotAddress(sofar);
        hadCritical = !sofar.critical.empty();
    });
    EXPECT_EQ(shotOf, crawl.address("/"));
    EXPECT_FALSE(hadCritical);

    ReportContent c;
    c.seed = "https://site.test/";
    const auto home = [](std::string url, std::string finalURL) {
        PageRecord page(std::move(url), 0);
        page.finalURL = std::move(finalURL);
        return page;
    };
    // The address where the start page ended up wins, so a redirect to www is photographed there.
    // An empty final address or an absent page record leaves the seed's address, and a seed that
    // isn't an address gives none.
    const struct {
        std::string seed;
        std::optional<PageRecord> home;
        std::optional<std::string> address;
    } cases[] = {
        {"https://site.test/", home("https://site.test/", "https://www.site.test/"), "https://www.site.test/"},
        {"https://site.test/", home("https://site.test/", ""), "https://site.test/"},
        {"https://site.test/", std::nullopt, "https://site.test/"},
        {"not an address", std::nullopt, std::nullopt},
    };
    for (const auto& k : cases) {
        c.seed = k.seed;
        c.home = k.home;
        EXPECT_EQ(screenshotAddress(c), k.address) << k.seed;
    }
}

// The export sheet gathers a report on its run's thread while the window goes on reading the same
// store: issue groups, pages, links, the overview, link insights, the site tree. The crawl is kept
// in a database file, as the application keeps it, so the reports read through connections of
// their own; a stopped crawl has no site-wide figures yet, and its first reads write them.
TEST(ReportGatheringBesideTheWindowTest, GathersTheSameContentWhileTheWindowReadsTheStore)
{
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished crawl" : "stopped crawl");
        // Declared before the store, so the folder outlives the store whose file lies in it.
        test::TempDir folder;
        CrawlStore store(folder.file("crawl.sqlite").string());
        const auto session = test::makeSession(test::session, "https://a.test/",
                                               finished ? CrawlState::completed : CrawlState::stopped);
        store.saveSession(session);
        // Spreads the pages over four folders: 6 becomes s2/p6, and 0 is the start page itself.
        const auto address = [](int k) {
            return "https://a.test/" + (k == 0 ? std::string() : "s" + std::to_string(k % 4) + "/p" + std::to_string(k));
        };
        constexpr int pageCount = 40;
        for (int k = 0; k < pageCount; ++k) {
            // Every fifth page shares one title, which gives the duplicate reads eight pages to
            // group.
            auto page = test::htmlPage(address(k), k % 5 == 0 ? "Same title" : "Page " + std::to_string(k), k ? 1 : 0);
            // Pages 8, 17, 26 and 35 answer 404.
            if (k % 9 == 8) page.status = page.finalStatus = 404;
            std::vector<PageLink> links;
            // 7 and 40 have no common factor, so each value of l reaches every page once and each
            // page gets three incoming links. Some land on the 404 pages: page 11 links to (77 +
            // 11) % 40 = 8.
            for (int l = 1; l <= 3; ++l)
                links.emplace_back(address((k * 7 + l * 11) % pageCount), "To " + std::to_string(l), "link");
            links.emplace_back("https://b.test/" + std::to_string(k % 5), "Out", "external", k % 2 == 1);
            std::vector<SEOIssue> issues;
            if (k % 2 == 1) issues.push_back(test::issue(page.url, "Missing description"));
            test::storePage(store, page, links, issues);
        }
        // Only the finished crawl is finalized here, and only there is a list of broken internal
        // links expected below.
        if (finished) store.finalize(session.id, session.seed);

        ReportRequest request;
        request.session = session;
        request.everyPage = true;
        request.strategy = true;
        request.numbers = test::englishLocale();
        // The first gathering of a stopped crawl stores its link metrics; the second reads them.
        gatherReportContent(store, request);
        const auto alone = gatherReportContent(store, request);
        ASSERT_TRUE(alone.lists.contains("Missing description"));
        EXPECT_EQ(alone.lists.contains("Broken internal link"), finished);
        // Makes sure the optional sections are filled; otherwise the comparisons below could pass
        // by matching one empty value with another.
        ASSERT_TRUE(alone.outbound && alone.authority && alone.strategy);

        // Written by this thread and read by the other, hence atomic. It is declared before the
        // thread so that it still exists when the thread is joined.
        std::atomic<bool> gathering = true;
        std::jthread window([&] {
            CrawlReports reports(store);
            LinkInsights insights(store);
            const PageQuery query;
            // The results are thrown away: what counts is that these reads overlap with the
            // gathering. The loop watches the flag alone, as the lambda takes no stop token.
            while (gathering) {
                store.issueGroups(session.id);
                store.pages(session.id, query);
                store.page(session.id, address(3));
                store.links(session.id, address(3), true);
                store.linkRows(session.id, address(5), false, "link", 50);
                store.summary(session.id);
                store.findings(session.id, "Missing description", 10);
                store.linkInstances(session.id, "Broken internal link", std::nullopt, 50, 0);
                store.duplicateGroups(session.id, "Duplicate title", 10, 10);
                store.graph(session.id);
                store.exportPreview(session.id, "pages", ExportOptions{}, 20);
                reports.report(session.id);
                reports.outbound(session.id, 5000);
                reports.contentStrategy(session.id, std::nullopt);
                insights.authorityFlow(session.id, 8);
                insights.contentRows(session.id);
                insights.duplicateClusters(session.id, 10);
                CrawlTrends(store).trend(session);
                siteGraph(store, session.id, session.seed);
            }
        });
        // These checks are EXPECT and not ASSERT: an ASSERT would leave the function with the flag
        // still true, and the thread's destructor would wait for a loop that never ends.
        for (int round = 0; round < 4; ++round) {
            const auto beside = gatherReportContent(store, request);
            EXPECT_EQ(beside.groups, alone.groups);
            EXPECT_EQ(beside.explanations, alone.explanations);
            EXPECT_EQ(beside.lists, alone.lists);
            EXPECT_EQ(beside.critical, alone.critical);
            EXPECT_EQ(beside.home, alone.home);
            EXPECT_EQ(beside.outbound, alone.outbound);
            EXPECT_EQ(beside.authority, alone.authority);
            EXPECT_EQ(beside.strategy, alone.strategy);
        }
        // Has to come before the end of the loop body, where the thread's destructor joins it.
        gathering = false;
    }
}

} // namespace
} // namespace talvix
