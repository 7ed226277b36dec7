/*
 * Checks how the state of the Overview screen and its banner wording follow from the open crawl.
 * The first two tests walk tables of cases: each row supplies sessions built with the crawl
 * helper, hands them to OverviewSituation and compares the answer with the one in the row. The
 * last test passes one CrawlReport to PartialBannerText twice, without and with a page limit, to
 * pin both wordings. The tests share no state, so a row can change without affecting the others.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Overview/OverviewSituation.h"
#include "TalvixCore/Screens/Overview/PartialBannerText.h"

namespace talvix {
namespace {

using Primary = OverviewSituation::Primary;
using Banner = OverviewSituation::Banner;

// The defaults give the plain case, a completed crawl that met no page limit. Each session gets
// the same date, so no expectation here can depend on which crawl is newer.
CrawlSession crawl(const std::string& id, const std::string& seed, CrawlState state = CrawlState::completed,
                   std::optional<std::int64_t> pageLimit = std::nullopt)
{
    CrawlSession session(id, seed, Date::fromReferenceSeconds(700'000'000), state, {});
    session.pageLimitReached = pageLimit;
    return session;
}

TEST(OverviewSituationTest, TheSituationDecidesButtonBannerAndBody)
{
    // An empty state means no crawl is open; no session is built then, so pageLimit has nothing to
    // act on.
    struct Case {
        const char* what;
        std::optional<CrawlState> state;
        std::optional<std::int64_t> pageLimit;
        bool hasReport;
        OverviewSituation expected;
        std::string title;
    };
    // A banner needs both a stopped crawl and a report: the same stopped state without a report
    // gives Banner::none but keeps "Resume crawl". A recorded limit, 500 here, turns the resume
    // button into the continue one. Interrupted and failed crawls fall back to "Crawl again", as
    // if nothing could be resumed.
    const std::vector<Case> cases{
        {"no crawl", std::nullopt, std::nullopt, false, {Primary::crawlAgain, true, false, Banner::none, false},
         "Crawl again"},
        {"running", CrawlState::running, std::nullopt, false, {Primary::crawlAgain, false, false, Banner::none, false},
         "Crawl again"},
        {"paused", CrawlState::paused, std::nullopt, false, {Primary::crawlAgain, false, false, Banner::none, false},
         "Crawl again"},
        {"completed", CrawlState::completed, std::nullopt, true, {Primary::crawlAgain, true, true, Banner::none, false},
         "Crawl again"},
        {"stopped by hand", CrawlState::stopped, std::nullopt, true,
         {Primary::resumeCrawl, true, true, Banner::stoppedEarly, true}, "Resume crawl"},
        {"stopped at the limit", CrawlState::stopped, 500, true,
         {Primary::continueCrawl, true, true, Banner::pageLimit, true}, "Continue crawl"},
        {"stopped, report not read yet", CrawlState::stopped, std::nullopt, false,
         {Primary::resumeCrawl, true, false, Banner::none, true}, "Resume crawl"},
        {"interrupted with a report", CrawlState::interrupted, std::nullopt, true,
         {Primary::crawlAgain, true, true, Banner::none, false}, "Crawl again"},
        {"failed without one", CrawlState::failed, std::nullopt, false,
         {Primary::crawlAgain, true, false, Banner::none, false}, "Crawl again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CrawlSession> open;
        if (c.state) open = crawl("a", "https://shop.example/", *c.state, c.pageLimit);
        // An empty optional equals neither state, so the row without a crawl counts as inactive.
        const bool active = c.state == CrawlState::running || c.state == CrawlState::paused;
        const auto situation = OverviewSituation::of(open, active, c.hasReport);
        EXPECT_EQ(situation, c.expected);
        EXPECT_EQ(situation.primaryTitle(), c.title);
    }
}

TEST(OverviewSituationTest, CompareNeedsAnotherCrawlOfTheSameHost)
{
    const auto open = crawl("open", "https://shop.example/");
    struct Case {
        const char* what;
        std::vector<CrawlSession> sessions;
        std::optional<CrawlSession> open;
        bool expected;
    };
    // The open crawl sits in the list too and must not count as its own partner. Hosts are
    // compared, not full addresses, so /shoes on the same host is enough, while a capital letter
    // makes a different host. A missing host equals another missing host, which is why two
    // unreadable addresses match, and why such a session also matches when no crawl is open.
    const std::vector<Case> cases{
        {"only the open crawl", {open}, open, false},
        {"an earlier stopped crawl of the host",
         {open, crawl("old", "https://shop.example/shoes", CrawlState::stopped)}, open, true},
        {"another host", {open, crawl("blog", "https://blog.example/")}, open, false},
        {"hosts compare as written", {open, crawl("caps", "https://Shop.example/")}, open, false},
        {"two addresses without a host", {crawl("x", "not an address"), crawl("y", "also not one")},
         crawl("x", "not an address"), true},
        {"no crawl open: a session without a host matches", {crawl("y", "also not one")}, std::nullopt, true},
        {"no crawl open: a site does not", {open}, std::nullopt, false},
        {"no sessions", {}, open, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OverviewSituation::canCompare(c.sessions, c.open), c.expected);
    }
}

TEST(PartialBannerTextTest, StoppedEarlyAndAtTheLimit)
{
    CrawlReport report;
    report.htmlPages = 1000;
    report.files = 200;
    // The codes add up to 1200 + 20 + 14 = 1234, while pages and files give 1000 + 200 = 1200, so
    // a title counted from pages and files would fail.
    report.statusCodes = {{"200", 1200}, {"301", 20}, {"404", 14}};
    report.notFetched = 1234;
    const auto early = PartialBannerText::of(report, std::nullopt, test::englishLocale());
    EXPECT_EQ(early.title, "Crawl stopped early: 1,234 URLs were crawled");
    EXPECT_EQ(early.body, "Numbers on this screen describe the crawled part only. 1,234 URLs were found but never "
                          "fetched, so their status and issues are unknown.");
    // The same report with a limit: the title now names the limit instead of a count, and the
    // sentence about unfetched URLs stays the same.
    const auto limit = PartialBannerText::of(report, 5000, test::englishLocale());
    EXPECT_EQ(limit.title, "Partial audit: stopped at the 5,000-page limit");
    EXPECT_EQ(limit.body, "Numbers on this screen describe the pages fetched before the limit. 1,234 URLs were found "
                          "but never fetched, so their status and issues are unknown.");
}

} // namespace
} // namespace talvix
