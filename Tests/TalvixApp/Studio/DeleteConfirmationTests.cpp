/*
 * Checks the wording of the delete prompts for crawls and for projects. Seed addresses become
 * sessions through crawlOf, go to the static text builders of DeleteConfirmation, and the returned
 * strings are compared. The start time, date style and locale are passed in explicitly, so the
 * expected texts are not tied to the settings of the machine that runs them.
 */
#include "TalvixApp/Studio/DeleteConfirmation.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// 3 March 2025, 15:00 UTC.
const Date started = Date::fromUnixSeconds(1741014000);
// London is on GMT on 3 March, so the 15:00 UTC start also prints as 15:00; a summer date would
// print an hour later.
const DateStyle london{"en_GB", "Europe/London"};

// Equal seeds give equal ids, so the 1,200 copies below share one id and must still be counted one
// by one.
CrawlSession crawlOf(const std::string& seed)
{
    return CrawlSession("id-" + seed, seed, started, CrawlState::completed, CrawlSettings());
}

TEST(DeleteConfirmation, CrawlsTitleAndButtonFollowTheCountAndTheHosts)
{
    struct Case {
        std::vector<std::string> seeds;
        QString title;
        QString button;
    };
    // Two addresses on one host count together whatever their scheme and path, two hosts drop the
    // name and the "all", and a seed without a host is quoted as it stands.
    const std::vector<Case> cases{
        // A host is scanned again and again: the date tells which scan goes.
        {{"https://h.example/a"}, "Delete the scan of h.example from 3 Mar 2025, 15:00?", "Delete Crawl"},
        {{"https://h.example/a", "http://h.example/b"}, "Delete all 2 scans of h.example?", "Delete 2 Crawls"},
        {{"https://h.example/", "https://g.example/"}, "Delete 2 scans?", "Delete 2 Crawls"},
        {{"no host here"}, "Delete the scan of no host here from 3 Mar 2025, 15:00?", "Delete Crawl"},
        {std::vector<std::string>(1200, "https://h.example/"), "Delete all 1,200 scans of h.example?",
         "Delete 1,200 Crawls"},
    };
    for (const auto& c : cases) {
        std::vector<CrawlSession> pending;
        for (const auto& seed : c.seeds) pending.push_back(crawlOf(seed));
        SCOPED_TRACE(c.title.toStdString());
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        EXPECT_EQ(DeleteConfirmation::crawlsTitle(pending, london, english), c.title);
        EXPECT_EQ(DeleteConfirmation::crawlsButton(pending.size(), english), c.button);
    }
}

TEST(DeleteConfirmation, ProjectMessageCountsOnlyThatProjectsCrawls)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    std::vector<CrawlSession> sessions{crawlOf("https://www.h.example/"), crawlOf("https://g.example/")};
    EXPECT_EQ(DeleteConfirmation::projectTitle("h.example"), "Delete the h.example project?");
    EXPECT_TRUE(DeleteConfirmation::projectMessage("h.example", sessions, english)
                    .startsWith("1 scan and the project\u2019s client details"));
    sessions.assign(1234, crawlOf("https://h.example/"));
    EXPECT_TRUE(DeleteConfirmation::projectMessage("h.example", sessions, english).startsWith("1,234 scans and "));
}

} // namespace
} // namespace talvix
