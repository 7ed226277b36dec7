/*
 * Checks how a robots.txt text becomes one verdict per address and agent. The tests pass the text,
 * parsed addresses and agent names straight to RobotsTester::test and compare the returned rows,
 * so nothing is fetched. Each row carries its address, its agent, the verdict and, where a rule
 * decided, the text of that rule.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/RobotsTester.h"

namespace talvix {
namespace {

URL address(const std::string& text)
{
    return URL::parse(text).value();
}

TEST(RobotsTesterTest, OrdersByAddressThenAgentAndNamesTheDecidingLine)
{
    const std::string robots = "User-agent: *\nDisallow: /private/\n";
    const std::vector<std::string> agents = {"GPTBot", "ClaudeBot", "Bingbot"};
    // Two addresses and three agents give six rows, with the agents cycling inside each address in
    // the order passed. Row 4 is therefore address 1, agent 1: /public for ClaudeBot.
    const auto results = RobotsTester::test(
        robots, {address("https://example.com/private/a"), address("https://example.com/public")}, agents);
    ASSERT_EQ(results.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> order = {
        {"https://example.com/private/a", "GPTBot"},  {"https://example.com/private/a", "ClaudeBot"},
        {"https://example.com/private/a", "Bingbot"}, {"https://example.com/public", "GPTBot"},
        {"https://example.com/public", "ClaudeBot"},  {"https://example.com/public", "Bingbot"}};
    for (std::size_t index = 0; index < order.size(); ++index) {
        EXPECT_EQ(results[index].url, order[index].first);
        EXPECT_EQ(results[index].agent, order[index].second);
    }
    EXPECT_EQ(results[0],
              (RobotsTester::Result{"https://example.com/private/a", "GPTBot", false, "Disallow: /private/"}));
    EXPECT_EQ(results[4], (RobotsTester::Result{"https://example.com/public", "ClaudeBot", true, std::nullopt}));
    // The separator is a character literal of its own because a hex escape takes every hex digit
    // after it: written in one string, "\x01Bingbot" would start with the single escape \x01B.
    EXPECT_EQ(results[2].id(), std::string("https://example.com/private/a") + '\x01' + "Bingbot");
}

TEST(RobotsTesterTest, AnAgentGroupChangesOnlyThatAgent)
{
    const std::string robots = "User-agent: *\nDisallow: /private/\n\nUser-agent: GPTBot\nAllow: /\n";
    const auto results =
        RobotsTester::test(robots, {address("https://example.com/private/a")}, {"GPTBot", "ClaudeBot"});
    // GPTBot's own group replaces the * group instead of adding to it, so the /private/ rule no
    // longer reaches that agent.
    EXPECT_EQ(results[0], (RobotsTester::Result{"https://example.com/private/a", "GPTBot", true, "Allow: /"}));
    EXPECT_EQ(results[1],
              (RobotsTester::Result{"https://example.com/private/a", "ClaudeBot", false, "Disallow: /private/"}));
}

TEST(RobotsTesterTest, RobotsFileIsAlwaysAllowedAndEmptyInputsGiveNothing)
{
    const auto results =
        RobotsTester::test("User-agent: *\nDisallow: /\n", {address("https://example.com/robots.txt")}, {"Googlebot"});
    // Disallow: / covers this path too, yet it stays allowed and no line is named as deciding.
    EXPECT_EQ(results, (std::vector<RobotsTester::Result>{{"https://example.com/robots.txt", "Googlebot", true, {}}}));
    EXPECT_TRUE(RobotsTester::test("User-agent: *\nDisallow: /\n", {}, {"Googlebot"}).empty());
    EXPECT_TRUE(RobotsTester::test("", {address("https://example.com/")}, {}).empty());
    EXPECT_TRUE(RobotsTester::test("not robots", {address("https://example.com/x")}, {"Bingbot"}).front().allowed);
    EXPECT_EQ(RobotsTester::searchAgents[1], "Bingbot");
}

} // namespace
} // namespace talvix
