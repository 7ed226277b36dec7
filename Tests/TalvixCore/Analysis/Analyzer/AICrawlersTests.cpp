/*
 * Checks which access AICrawlers reports for each crawler from a robots.txt text, a start address
 * and a sample of page addresses. One test fixes the length of the list, its two ends and the
 * default; the other runs a table of rules and compares the entry of a single agent.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"

namespace talvix {
namespace {

// The text must parse, since the result is dereferenced without a check; use it for fixed, valid
// addresses.
URL url(std::string_view text)
{
    return *URL::parse(text);
}

// An agent missing from the list gives a text that no case expects, so the comparison fails and
// shows why.
std::string accessOf(const std::vector<SiteChecks::AIAccess>& result, std::string_view agent)
{
    for (const auto& entry : result) {
        if (entry.agent == agent) return entry.access;
    }
    return "<absent>";
}

TEST(AICrawlersTests, TwelveCrawlersInTheirOrder)
{
    // With no rules and no sample, each crawler counts as allowed.
    const auto result = AICrawlers::access("", url("https://a.example/"), {});
    ASSERT_EQ(result.size(), 12U);
    EXPECT_EQ(result.front(), (SiteChecks::AIAccess{"GPTBot", "OpenAI", "Model training", "allowed"}));
    EXPECT_EQ(result.back(), (SiteChecks::AIAccess{"Meta-ExternalAgent", "Meta", "Model training", "allowed"}));
    for (const auto& entry : result)
        EXPECT_EQ(entry.access, "allowed") << entry.agent;
}

TEST(AICrawlersTests, AccessUnderRobotsRules)
{
    const auto start = url("https://a.example/");
    const std::vector<URL> sample = {url("https://a.example/private/1"), url("https://a.example/private/2"),
                                     url("https://a.example/a"), url("https://a.example/b"),
                                     url("https://a.example/c")};
    const std::vector<URL> allPrivate = {url("https://a.example/private/1"), url("https://a.example/private/2")};
    struct Case {
        std::string_view robots;
        URL start;
        std::vector<URL> sample;
        std::string_view agent;
        std::string_view expected;
    };
    // With the rule on /private/, two of the five sample pages are closed, which gives "partly
    // blocked"; when both of two are closed, it is "blocked". A closed start address gives
    // "blocked" even though the one sample page is open. With an empty sample the start address
    // alone decides, as in the last two rows. A rule for one agent leaves the others allowed,
    // while a rule for * reaches an agent that has no group of its own.
    const std::vector<Case> cases = {
        {"User-agent: GPTBot\nDisallow: /\n", start, sample, "GPTBot", "blocked"},
        {"User-agent: GPTBot\nDisallow: /\n", start, sample, "ClaudeBot", "allowed"},
        {"User-agent: CCBot\nDisallow: /private/\n", start, sample, "CCBot", "partly blocked"},
        {"User-agent: CCBot\nDisallow: /private/\n", start, allPrivate, "CCBot", "blocked"},
        {"User-agent: CCBot\nDisallow: /private/\n",
         url("https://a.example/private/"),
         {url("https://a.example/a")},
         "CCBot",
         "blocked"},
        {"User-agent: *\nDisallow: /\n", start, {}, "Bytespider", "blocked"},
        {"User-agent: CCBot\nDisallow: /private/\n", start, {}, "CCBot", "allowed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accessOf(AICrawlers::access(c.robots, c.start, c.sample), c.agent), c.expected)
            << c.robots << c.agent;
}

} // namespace
} // namespace talvix
