#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"

namespace talvix {
namespace {

using namespace strategycandidates;

CrawlSession crawl(const std::string& id, const std::string& seed, double started,
                   CrawlState state = CrawlState::completed)
{
    return CrawlSession(id, seed, Date::fromReferenceSeconds(started), state, CrawlSettings());
}

std::vector<std::string> ids(const std::vector<CrawlSession>& sessions)
{
    std::vector<std::string> out;
    for (const auto& session : sessions)
        out.push_back(session.id);
    return out;
}

TEST(StrategyCandidates, PreviousIsTheLatestEarlierFinishedCrawlOfTheProject)
{
    const CrawlSession open = crawl("open", "https://shop.example/", 1000);
    struct Case {
        std::vector<CrawlSession> sessions;
        std::optional<std::string> previous;
    };
    const std::vector<Case> cases = {
        {{open}, std::nullopt},
        {{crawl("a", "https://shop.example/", 500), crawl("b", "https://shop.example/", 800)}, "b"},
        // Equal starts: the first listed.
        {{crawl("a", "https://shop.example/", 800), crawl("b", "https://shop.example/", 800)}, "a"},
        // Letter case and a leading www belong to the same project; a stopped crawl counts.
        {{crawl("w", "https://WWW.Shop.example/", 700, CrawlState::stopped)}, "w"},
        // The same start, later starts, other sites and unfinished crawls never.
        {{crawl("same", "https://shop.example/", 1000), crawl("later", "https://shop.example/", 2000),
          crawl("other", "https://blog.example/", 10), crawl("r", "https://shop.example/", 1, CrawlState::running),
          crawl("p", "https://shop.example/", 2, CrawlState::paused),
          crawl("i", "https://shop.example/", 3, CrawlState::interrupted),
          crawl("f", "https://shop.example/", 4, CrawlState::failed),
          crawl("y", "https://shop.example/", 5, CrawlState::ready)},
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = previous(open, c.sessions);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.previous);
    }
}

TEST(StrategyCandidates, OthersAreTheNewestFinishedCrawlOfEachOtherHostByHost)
{
    const CrawlSession open = crawl("open", "https://shop.example/", 1000);
    const std::vector<CrawlSession> sessions = {
        open,
        crawl("shop-old", "https://shop.example/", 10),
        crawl("c", "https://c.example/", 10),
        crawl("a-old", "https://a.example/", 10),
        crawl("a", "https://a.example/", 20),
        crawl("a-running", "https://a.example/", 30, CrawlState::running),
        crawl("b-stopped", "https://b.example/", 10, CrawlState::stopped),
        crawl("b-tie", "https://b.example/", 10),
        crawl("d-failed", "https://d.example/", 10, CrawlState::failed),
        crawl("www-c", "https://www.c.example/", 10),
        crawl("upper-c", "https://C.example/", 10),
        crawl("no-host", "not an address", 10),
    };
    // Exact hosts: www and letter case make other websites; the seed without a host sorts first.
    EXPECT_EQ(ids(others(open, sessions)),
              (std::vector<std::string>{"no-host", "upper-c", "a", "b-stopped", "c", "www-c"}));
    // Without an open crawl, crawls without a host are left out.
    EXPECT_EQ(ids(others(std::nullopt, {crawl("z", "https://z.example/", 1), crawl("n", "nothing", 1)})),
              std::vector<std::string>{"z"});
    // With an open crawl that has no host, only crawls with one.
    EXPECT_EQ(ids(others(crawl("x", "nothing", 1), {crawl("n", "nothing else", 1), crawl("z", "https://z.example/", 1)})),
              std::vector<std::string>{"z"});
    EXPECT_TRUE(isCandidate("a", open, sessions));
    EXPECT_FALSE(isCandidate("shop-old", open, sessions));
    EXPECT_FALSE(isCandidate("a-old", open, sessions));

    // A competitor served from another port of the same host is another website, named with it.
    const CrawlSession docs = crawl("docs", "http://127.0.0.1:8741/", 100);
    const std::vector<CrawlSession> local = {docs, crawl("shop", "http://127.0.0.1:8742/", 50),
                                             crawl("docs-old", "http://127.0.0.1:8741/", 10),
                                             crawl("plain", "http://127.0.0.1:80/", 10)};
    EXPECT_EQ(ids(others(docs, local)), (std::vector<std::string>{"plain", "shop"}));
    EXPECT_EQ(displayHost(local[1]), "127.0.0.1:8742");
    EXPECT_EQ(hostOrIt(local[1]), "127.0.0.1:8742");
    EXPECT_EQ(displayHost(local[3]), "127.0.0.1");
    EXPECT_EQ(previous(docs, local)->id, "docs-old") << "the previous crawl is of the same site";
}

TEST(StrategyCandidates, MenuTitlesNameTheHostAndTheDayInTheUsersZone)
{
    const test::ZoneGuard zone("America/New_York");
    // 02:00 UTC on 4 March is 3 March in New York: a crawl's start is an instant, read locally.
    CrawlSession session("id", "https://b.example/path", test::utcDate(2025, 3, 4, 2), CrawlState::completed,
                         CrawlSettings());
    EXPECT_EQ(menuTitle(session, DateStyle{"en_US", "America/New_York"}), "b.example \u00B7 Mar 3, 2025");
    session.seed = "no host";
    EXPECT_EQ(displayHost(session), "no host");
    EXPECT_EQ(hostOrIt(session), "it");
}

} // namespace
} // namespace talvix
