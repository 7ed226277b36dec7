/*
 * Checks which crawls the history and the comparison offer for a given crawl. The functions take
 * the session list newest first, but scans() returns its choice earliest first, which is the order
 * latestPair() expects. They also match sites differently: the history joins a host with its www
 * form, while pairs and candidates need the exact host. The helpers keep the cases short by
 * building sessions from an id, a seed and a start time, and by comparing ids.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/History/ScanChoice.h"

namespace talvix {
namespace {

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

TEST(ScanChoice, TheHistoryOfAProject)
{
    // The model's order: newest saved first.
    const std::vector<CrawlSession> sessions = {
        crawl("running", "https://example.com/", 900, CrawlState::running),
        crawl("www", "https://www.example.com/", 800),
        crawl("stopped", "https://example.com/blog", 700, CrawlState::stopped),
        crawl("failed", "https://example.com/", 650, CrawlState::failed),
        crawl("paused", "https://example.com/", 640, CrawlState::paused),
        crawl("interrupted", "https://example.com/", 630, CrawlState::interrupted),
        crawl("sub", "https://shop.example.com/", 600),
        crawl("tie-b", "https://EXAMPLE.com/", 500),
        crawl("tie-a", "https://example.com/", 500),
        crawl("first", "https://example.com/", 100),
    };
    // Only completed and stopped crawls are kept, so even the crawl asked about is missing here,
    // as it is still running. The path, the case of the host and a leading www make no difference,
    // but another subdomain does. Crawls with the same start keep their order in the list: tie-b
    // stays before tie-a.
    EXPECT_EQ(ids(ScanChoice::scans(sessions[0], sessions)),
              (std::vector<std::string>{"first", "tie-b", "tie-a", "stopped", "www"}));
    EXPECT_TRUE(ScanChoice::scans(std::nullopt, sessions).empty());

    std::vector<CrawlSession> thirty;
    // s0 starts last, at 30, and s29 first, at 1. The history keeps the newest 24, which are s23
    // to s0, and drops the six oldest.
    for (int i = 0; i < 30; ++i)
        thirty.push_back(crawl("s" + std::to_string(i), "https://example.com/", 30 - i));
    const auto kept = ScanChoice::scans(thirty[0], thirty);
    ASSERT_EQ(kept.size(), 24u);
    EXPECT_EQ(kept.front().id, "s23");
    EXPECT_EQ(kept.back().id, "s0");
}

TEST(ScanChoice, TheLatestPairSharesTheExactHost)
{
    struct Case {
        std::vector<CrawlSession> scans; // earliest first, as `scans` gives them
        std::optional<std::pair<std::string, std::string>> pair;
    };
    // The newest scan is paired with the closest earlier one on its exact host, passing over
    // others between them: w2 skips a and finds w1. The expected pair names the newer scan first,
    // the reverse of the order in the list.
    const std::vector<Case> cases = {
        {{crawl("a", "https://example.com/", 1), crawl("b", "https://example.com/x", 2)}, {{"b", "a"}}},
        {{crawl("a", "https://example.com/", 1), crawl("w", "https://www.example.com/", 2)}, std::nullopt},
        {{crawl("a", "https://example.com/", 1), crawl("w", "https://www.example.com/", 2),
          crawl("b", "https://example.com/", 3)},
         {{"b", "a"}}},
        {{crawl("w1", "https://www.example.com/", 1), crawl("a", "https://example.com/", 2),
          crawl("w2", "https://www.example.com/", 3)},
         {{"w2", "w1"}}},
        {{crawl("a", "https://example.com/", 1)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto pair = ScanChoice::latestPair(cases[i].scans);
        // A mismatch ends the test here, so the expected pair is read below only when it has a
        // value.
        ASSERT_EQ(pair.has_value(), cases[i].pair.has_value()) << i;
        if (pair) {
            EXPECT_EQ(pair->newer.id, cases[i].pair->first) << i;
            EXPECT_EQ(pair->older.id, cases[i].pair->second) << i;
        }
    }
}

TEST(ScanChoice, CandidatesShareTheExactHostAndAreNotRunning)
{
    const std::vector<CrawlSession> sessions = {
        crawl("running", "https://example.com/", 900, CrawlState::running),
        crawl("open", "https://example.com/", 800),
        crawl("section", "https://example.com/blog/", 700, CrawlState::paused),
        crawl("www", "https://www.example.com/", 600),
        crawl("upper", "https://Example.com/", 550),
        crawl("failed", "https://example.com/", 500, CrawlState::failed),
        crawl("nohost", "not an address", 400),
        crawl("nohost-2", "mailto:someone", 300),
    };
    // The crawl itself and the running one are left out, but paused and failed ones may be
    // compared with, unlike in the history. The host has to be spelled the same here, so
    // "Example.com" is no match, though scans() ignores case.
    EXPECT_EQ(ids(ScanChoice::candidates(sessions[1], sessions)), (std::vector<std::string>{"section", "failed"}));
    // Two seeds without a host count as the same site, even though their texts differ.
    EXPECT_EQ(ids(ScanChoice::candidates(sessions[6], sessions)), (std::vector<std::string>{"nohost-2"}));
    EXPECT_TRUE(ScanChoice::candidates(std::nullopt, sessions).empty());

    // Another port of the host is another site, whatever its pages: never one to compare with.
    const std::vector<CrawlSession> ports = {crawl("docs", "http://127.0.0.1:8741/", 300),
                                             crawl("shop", "http://127.0.0.1:8742/", 200),
                                             crawl("docs-old", "http://127.0.0.1:8741/a", 100)};
    EXPECT_EQ(ids(ScanChoice::candidates(ports[0], ports)), (std::vector<std::string>{"docs-old"}));
    EXPECT_EQ(ids(ScanChoice::scans(ports[0], ports)), (std::vector<std::string>{"docs-old", "docs"}));
    // The shop is put first because latestPair() expects the earliest scan first.
    const auto pair = ScanChoice::latestPair({ports[1], ports[0]});
    EXPECT_FALSE(pair.has_value()) << "the shop and the docs are no pair";
}

TEST(ScanChoice, TheDefaultEarlierCrawl)
{
    const auto older = crawl("older", "https://example.com/", 100);
    const auto open = crawl("open", "https://example.com/", 200);
    const auto newer = crawl("newer", "https://example.com/", 300);
    const auto newest = crawl("newest", "https://example.com/", 400);
    struct Case {
        CrawlSession open;
        std::vector<CrawlSession> candidates;
        std::optional<std::string> preferred;
        std::optional<std::string> chosen;
    };
    // Candidates come newest first, so the first one that started before the open crawl is also
    // the closest to it. With open at 200, newer at 300 is passed over and older at 100 is taken.
    const std::vector<Case> cases = {
        {open, {newer, older}, std::nullopt, "older"},    // the first that started before
        {older, {newest, newer}, std::nullopt, "newest"}, // none before: the first candidate
        {open, {newest, newer, older}, "newer", "newer"}, // the hint wins when it is a candidate
        {open, {newer, older}, "gone", "older"},          // and is ignored otherwise
        {open, {}, "older", std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ScanChoice::defaultEarlier(cases[i].open, cases[i].candidates, cases[i].preferred), cases[i].chosen)
            << i;
}

TEST(ScanChoice, PickerText)
{
    auto session = CrawlSession("x", "https://example.com/", Date::fromReferenceSeconds(700'000'000),
                                CrawlState::interrupted, CrawlSettings());
    EXPECT_EQ(ScanChoice::pickerText(session, DateStyle{"en_US", "UTC"}),
              "Mar 8, 2023, 8:26\u202FPM \u00B7 interrupted");
    // One entry is enough for the suffix; it is added here for a change to false just as the state
    // text is kept in front of it.
    session.renderingChanges = {{false, 120}};
    EXPECT_EQ(ScanChoice::pickerText(session, DateStyle{"en_US", "UTC"}),
              "Mar 8, 2023, 8:26\u202FPM \u00B7 interrupted \u00B7 partly rendered");
}

} // namespace
} // namespace talvix
