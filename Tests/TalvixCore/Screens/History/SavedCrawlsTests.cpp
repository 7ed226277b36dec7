/*
 * Checks the rules and texts of the saved crawls list: which crawls a selection stands for, when
 * it is blocked, and what each row, label and message says. The functions get what they need as
 * arguments, so the sessions are built in memory and no store is opened. Counts are written with
 * the number style passed in.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"

namespace talvix {
namespace {

CrawlSession crawl(const std::string& id)
{
    return CrawlSession(id, "https://example.com/", Date(), CrawlState::completed, CrawlSettings());
}

TEST(SavedCrawls, ChosenFollowsTheListOrder)
{
    // The result follows this list and not the set of ids, which sorts b before c. An id without a
    // session, such as "deleted", is dropped without an error.
    const std::vector<CrawlSession> sessions = {crawl("c"), crawl("a"), crawl("b")};
    std::vector<std::string> picked;
    for (const auto& session : SavedCrawls::chosen(sessions, {"b", "c", "deleted"}))
        picked.push_back(session.id);
    EXPECT_EQ(picked, (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(SavedCrawls::chosen(sessions, {}).empty());
}

TEST(SavedCrawls, OnlyTheCrawlInProgressAloneIsBlocked)
{
    struct Case {
        std::set<std::string> ids;
        bool active;
        std::optional<std::string> open;
        bool blocked;
    };
    // Blocked needs all three at once: a crawl is active, one is open, and the selection is
    // exactly that one. Adding "other" to the selection lifts the block, and an empty selection is
    // never blocked.
    for (const Case& c : {
             Case{{"live"}, true, "live", true},
             Case{{"live", "other"}, true, "live", false},
             Case{{"live"}, false, "live", false},
             Case{{"other"}, true, "live", false},
             Case{{"live"}, true, std::nullopt, false},
             Case{{}, true, "live", false},
         }) {
        EXPECT_EQ(SavedCrawls::blocked(c.ids, c.active, c.open), c.blocked)
            << c.ids.size() << " ids, active " << c.active;
    }
}

TEST(SavedCrawls, DotsTitlesAndLabels)
{
    using SavedCrawls::Dot;
    // Only running, stopped, interrupted and completed have a dot of their own meaning; a failed
    // crawl is as faint as one that is ready or paused.
    const std::vector<std::pair<CrawlState, Dot>> dots = {
        {CrawlState::running, Dot::accent},      {CrawlState::stopped, Dot::warning},
        {CrawlState::interrupted, Dot::warning}, {CrawlState::completed, Dot::ok},
        {CrawlState::ready, Dot::faint},         {CrawlState::paused, Dot::faint},
        {CrawlState::failed, Dot::faint}};
    for (const auto& [state, dot] : dots)
        EXPECT_EQ(SavedCrawls::dot(state), dot) << toString(state);
    EXPECT_EQ(SavedCrawls::stateTitle(CrawlState::interrupted), "Interrupted");
    const NumberStyle english{test::englishLocale(), "-"};
    // The number appears only when more than one crawl is meant, so 0 and 1 give the same label.
    // The menu label follows the same rule but adds the noun.
    EXPECT_EQ(SavedCrawls::footerDeleteLabel(0, english), "Delete\u2026");
    EXPECT_EQ(SavedCrawls::footerDeleteLabel(1, english), "Delete\u2026");
    EXPECT_EQ(SavedCrawls::footerDeleteLabel(3, english), "Delete 3\u2026");
    EXPECT_EQ(SavedCrawls::footerDeleteLabel(1200, english), "Delete 1,200\u2026");
    EXPECT_EQ(SavedCrawls::menuDeleteLabel(1, english), "Delete\u2026");
    EXPECT_EQ(SavedCrawls::menuDeleteLabel(2, english), "Delete 2 Crawls\u2026");
    EXPECT_EQ(SavedCrawls::menuDeleteLabel(1200, english), "Delete 1,200 Crawls\u2026");
    EXPECT_EQ(SavedCrawls::summaryLine(1234, "4.2 MB", NumberStyle{test::englishLocale(), "-"}),
              "1,234 on this computer \u00B7 4.2 MB");
    EXPECT_EQ(SavedCrawls::summaryLine(0, "\u2014", NumberStyle{}), "0 on this computer \u00B7 \u2014");
}

TEST(SavedCrawls, ACrawlThatReachedNothingShowsAsFailedWithoutPages)
{
    const NumberStyle style{test::englishLocale(), "-"};
    CrawlSession session("s", "http://127.0.0.1:9/", Date(), CrawlState::completed, CrawlSettings());
    EXPECT_EQ(SavedCrawls::pagesCell(session, 1234, style), "1,234");
    EXPECT_EQ(SavedCrawls::stateTip(session), "");
    // The same session is changed step by step from here on. Neither the failed state nor a
    // failure reason hides the page count or gives a tip.
    session.state = CrawlState::failed;
    EXPECT_EQ(SavedCrawls::pagesCell(session, 3, style), "3") << "failed on the way, with pages";
    session.failure = "The disk is full (database or disk is full)";
    EXPECT_EQ(SavedCrawls::pagesCell(session, 111, style), "111") << "failed with a reason, after pages answered";
    EXPECT_EQ(SavedCrawls::stateTip(session), "");
    session.failure = "robots.txt request failed";
    // This flag is what replaces the count with a dash, whatever number is passed, and brings the
    // failure reason into the tip.
    session.nothingAnswered = true;
    EXPECT_EQ(SavedCrawls::stateTitle(session.state), "Failed");
    EXPECT_EQ(SavedCrawls::pagesCell(session, 1, style), "\u2014") << "its one row is the start page's error";
    EXPECT_EQ(SavedCrawls::stateTip(session), "No page fetched: robots.txt request failed");
}

TEST(SavedCrawls, CrawlsBroughtUpToDateAtTheStartAndOnesThatCouldNotBe)
{
    const NumberStyle english{test::englishLocale(), "-"};
    EXPECT_EQ(SavedCrawls::rebuildLine(0, 3, english), "Updating saved crawls \u00B7 0 of 3");
    EXPECT_EQ(SavedCrawls::rebuildLine(999, 1200, english), "Updating saved crawls \u00B7 999 of 1,200");
    // The singular and plural messages differ in more than the noun: "It opens" and "its pages"
    // become "They open" and "their pages", so both are compared in full.
    EXPECT_EQ(SavedCrawls::unrebuiltMessage(1, "disk I/O error", english),
              "The figures of 1 saved crawl could not be brought up to date (disk I/O error). It opens all the same, "
              "with its pages counted as they are read, and the next start tries again.");
    EXPECT_EQ(SavedCrawls::unrebuiltMessage(2, "disk I/O error", english),
              "The figures of 2 saved crawls could not be brought up to date (disk I/O error). They open all the "
              "same, with their pages counted as they are read, and the next start tries again.");
    const CrawlSession session("s", "https://a.test/", Date(), CrawlState::completed, CrawlSettings());
    // The session is completed and has no failure of its own, so the tip comes from the error
    // passed as the second argument.
    EXPECT_EQ(SavedCrawls::stateTip(session, std::string("disk I/O error")),
              "Its figures could not be brought up to date: disk I/O error");
}

} // namespace
} // namespace talvix
