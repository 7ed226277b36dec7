#include <gtest/gtest.h>

#include "TalvixCore/Web/Robots/RobotsPolicy.h"
#include "TalvixCore/Web/Robots/RobotsRuleIndex.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <random>

namespace talvix {
namespace {

URL page(const std::string& pathAndQuery)
{
    return URLNormalizer::normalize("https://example.com" + pathAndQuery).value();
}

std::vector<RobotsRule> rules(std::initializer_list<RobotsRule> list)
{
    return list;
}

TEST(RobotsPolicyTest, GroupsAreChosenByTheLongestAgentToken)
{
    struct Case {
        const char* name;
        const char* text;
        const char* agent;
        std::vector<RobotsRule> expected;
        double delay;
    };
    const Case cases[] = {
        {"own group replaces the star group", "User-agent: *\nDisallow: /all\n\nUser-agent: talvix\nDisallow: /own\n",
         "talvix", rules({{"/own", false}}), 0},
        {"one token in two places is merged",
         "User-agent: talvix\nDisallow: /a\nCrawl-delay: 2\nUser-agent: other\nDisallow: /x\nUser-agent: talvix\n"
         "Allow: /b\nCrawl-delay: 5\n",
         "talvix", rules({{"/a", false}, {"/b", true}}), 5},
        {"longer token wins", "User-agent: googlebot\nDisallow: /g\nUser-agent: googlebot-image\nDisallow: /gi\n",
         "googlebot-image", rules({{"/gi", false}}), 0},
        {"tokens contained in the agent match",
         "User-agent: bot\nDisallow: /b\nUser-agent: gptbot-extended\nDisallow: /e\n", "GPTBot", rules({{"/b", false}}),
         0},
        {"a group listing the token and the star", "User-agent: *\nUser-agent: talvix\nDisallow: /both\n", "talvix",
         rules({{"/both", false}}), 0},
        {"no candidate falls back to the star groups", "User-agent: other\nDisallow: /o\nUser-agent: *\nDisallow: /s\n",
         "talvix", rules({{"/s", false}}), 0},
        {"rules before any user-agent are ignored",
         "Disallow: /early\nCrawl-delay: 9\nUser-agent: *\nDisallow: /late\n", "talvix", rules({{"/late", false}}), 0},
        {"an empty disallow closes the agent list", "User-agent: talvix\nDisallow:\nUser-agent: other\nDisallow: /x\n",
         "talvix", rules({}), 0},
        {"sitemap and colon-less lines do not split agents",
         "User-agent: other\nSitemap: https://example.com/s.xml\nnonsense line\nUser-agent: talvix\nDisallow: /x\n",
         "talvix", rules({{"/x", false}}), 0},
        {"byte-order mark is dropped", "\xEF\xBB\xBFUser-agent: *\nDisallow: /bom\n", "talvix",
         rules({{"/bom", false}}), 0},
        {"keys are trimmed before the colon", "User-agent : *\nDisallow : /spaced\n", "talvix",
         rules({{"/spaced", false}}), 0},
        {"an empty user-agent names nobody", "User-agent:\nDisallow: /empty\nUser-agent: *\nDisallow: /star\n",
         "talvix", rules({{"/star", false}}), 0},
        {"comments and case", "USER-AGENT: TalVix # me\nDISALLOW: /Case # note\n", "talvix", rules({{"/Case", false}}),
         0},
        {"CR LF line ends", "User-agent: *\r\nDisallow: /crlf\r\n", "talvix", rules({{"/crlf", false}}), 0},
    };
    for (const auto& [name, text, agent, expected, delay] : cases) {
        const RobotsPolicy policy(text, agent);
        EXPECT_EQ(policy.rules(), expected) << name;
        EXPECT_EQ(policy.delay, delay) << name;
        EXPECT_FALSE(policy.denyAll) << name;
    }
}

TEST(RobotsPolicyTest, PoliciesForSeveralAgentsEqualTheirOwnReadings)
{
    const std::vector<std::string> texts = {
        "",
        "User-agent: *\nDisallow: /private/\nSitemap: https://a.test/s.xml\n",
        "User-agent: GPTBot\nUser-agent: CCBot\nDisallow: /\n\nUser-agent: *\nAllow: /\nCrawl-delay: 2\n",
        "User-agent: google\nDisallow: /g/\nUser-agent: googlebot\nDisallow: /gb/\nUser-agent: Claude\nDisallow: /c\n",
        "Disallow: /orphan\nUser-agent: bing\nUser-agent: *\nDisallow: /both\n",
    };
    const std::vector<std::string> agents = {"Googlebot",   "Bingbot", "GPTBot",          "ClaudeBot",
                                             "Claude-User", "CCBot",   "Google-Extended", "Meta-ExternalAgent",
                                             "Unknown"};
    for (const auto& text : texts) {
        const auto policies = RobotsPolicy::each(text, agents);
        ASSERT_EQ(policies.size(), agents.size());
        for (std::size_t index = 0; index < agents.size(); ++index) {
            EXPECT_EQ(policies[index], RobotsPolicy(text, agents[index])) << text << " / " << agents[index];
            EXPECT_EQ(policies[index].allows(*URL::parse("https://a.test/gb/x")),
                      RobotsPolicy(text, agents[index]).allows(*URL::parse("https://a.test/gb/x")));
        }
    }
}

TEST(RobotsPolicyTest, TheCrawlerAnswersToItsTokenAndItsAnnouncedName)
{
    EXPECT_EQ(RobotsPolicy::forCrawler("User-agent: *\nDisallow: /all\nUser-agent: Kelmar\nDisallow: /k\n").rules(),
              rules({{"/k", false}}));
    EXPECT_EQ(RobotsPolicy::forCrawler("User-agent: kelmar\nDisallow: /k\nUser-agent: talvix\nDisallow: /t\n").rules(),
              rules({{"/k", false}, {"/t", false}}));
    EXPECT_EQ(RobotsPolicy::forCrawler("User-agent: *\nDisallow: /all\n").rules(), rules({{"/all", false}}));
}

TEST(RobotsPolicyTest, CrawlDelayIsReadAndBounded)
{
    const struct {
        const char* value;
        double expected;
    } cases[] = {{"10", 10}, {"0.5", 0.5}, {"+2", 2},    {"-1", 0},     {"soon", 0},   {"", 0},
                 {"nan", 0}, {"inf", 60},  {"3600", 60}, {"1e999", 60}, {"1e-999", 0}, {"5 seconds", 0}};
    for (const auto& [value, expected] : cases) {
        const RobotsPolicy policy(std::string("User-agent: *\nCrawl-delay: ") + value + "\n", "talvix");
        EXPECT_EQ(policy.delay, expected) << value;
    }
    EXPECT_EQ(RobotsPolicy("User-agent: *\nCrawl-delay: 4\nCrawl-delay: 1\n", "talvix").delay, 1);
}

TEST(RobotsPolicyTest, SitemapsComeFromAnywhereInTheFile)
{
    const RobotsPolicy policy("Sitemap: https://example.com/a.xml\nUser-agent: other\nSitemap: "
                              "https://example.com/b.xml#part\nDisallow: /\nSitemap:\n",
                              "talvix");
    EXPECT_EQ(policy.sitemaps,
              (std::vector<std::string>{"https://example.com/a.xml", "https://example.com/b.xml", ""}));
}

TEST(RobotsPolicyTest, Decisions)
{
    struct Case {
        const char* rules;
        const char* address;
        bool allowed;
        std::optional<std::string> rule;
    };
    const Case cases[] = {
        {"Disallow: /same\nAllow: /same", "/same/x", true, "Allow: /same"},
        {"Disallow: /\nAllow: /public", "/public/x", true, "Allow: /public"},
        {"Disallow: /\nAllow: /public", "/private", false, "Disallow: /"},
        {"Disallow: /*.pdf$", "/a/b.pdf", false, "Disallow: /*.pdf$"},
        {"Disallow: /*.pdf$", "/a/b.pdf?x=1", true, std::nullopt},
        {"Disallow: /*.pdf$", "/a/b.pdfx", true, std::nullopt},
        {"Disallow: /shop*", "/shop", false, "Disallow: /shop*"},
        {"Disallow: /shop*", "/shop/", false, "Disallow: /shop*"},
        {"Disallow: /shop*", "/shopping", false, "Disallow: /shop*"},
        {"Disallow: /caf%C3%A9", "/caf\xC3\xA9/menu", false, "Disallow: /caf%C3%A9"},
        {"Disallow: /caf\xC3\xA9", "/caf%c3%a9", false, "Disallow: /caf\xC3\xA9"},
        {"Allow: /caf\xC3\xA9\nDisallow: /caf%C3%A9", "/caf%C3%A9", false, "Disallow: /caf%C3%A9"},
        {"Disallow: /%7Euser", "/~user/home", false, "Disallow: /%7Euser"},
        {"Disallow: /*?sessionid=", "/list?sessionid=4", false, "Disallow: /*?sessionid="},
        {"Disallow: /*?", "/list?", false, "Disallow: /*?"},
        {"Disallow: /*?", "/list", true, std::nullopt},
        {"Disallow: /a$b", "/a$b/c", false, "Disallow: /a$b"},
        {"Disallow: /exact$", "/exact", false, "Disallow: /exact$"},
        {"Disallow: /exact$", "/exact/", true, std::nullopt},
        {"Disallow: /Private", "/private", true, std::nullopt},
        {"Disallow: *", "/anything", false, "Disallow: *"},
        {"Disallow: private", "/private", true, std::nullopt},
        {"Disallow: /*/b/*/d$", "/a/b/c/d", false, "Disallow: /*/b/*/d$"},
        {"Disallow: /*/b/*/d$", "/a/b/c/d/e", true, std::nullopt},
        {"Disallow: /a*a", "/a", true, std::nullopt},
        {"Disallow: /a*a$", "/aa", false, "Disallow: /a*a$"},
        {"Disallow: /\n", "/robots.txt", true, std::nullopt},
        {"Disallow: /", "/robots%2Etxt", true, std::nullopt},
        {"Allow: /p\nDisallow: /p*", "/p/x", false, "Disallow: /p*"},
        {"Disallow: /x", "/other", true, std::nullopt},
    };
    for (const auto& [ruleLines, address, allowed, rule] : cases) {
        const RobotsPolicy policy(std::string("User-agent: *\n") + ruleLines + "\n", "talvix");
        const auto decision = policy.decision(page(address));
        EXPECT_EQ(decision.allowed, allowed) << ruleLines << " | " << address;
        EXPECT_EQ(decision.rule, rule) << ruleLines << " | " << address;
        EXPECT_EQ(policy.allows(page(address)), allowed);
    }
}

TEST(RobotsPolicyTest, DenyAllRefusesEverythingAndNonRobotsTextAllowsEverything)
{
    RobotsPolicy policy("User-agent: *\nAllow: /\n", "talvix");
    policy.denyAll = true;
    EXPECT_EQ(policy.decision(page("/robots.txt")), (RobotsPolicy::Decision{false, std::nullopt}));
    EXPECT_EQ(policy.decision(page("/")), (RobotsPolicy::Decision{false, std::nullopt}));
    for (const char* text : {"", "<html><body>Not found</body></html>", "\xFF\xFE garbage \x01"}) {
        const RobotsPolicy empty(text, "talvix");
        EXPECT_TRUE(empty.rules().empty());
        EXPECT_EQ(empty.decision(page("/x")), (RobotsPolicy::Decision{true, std::nullopt}));
    }
}

// The decision the plain way: test every rule, keep the longest match, an Allow wins a tie.
std::optional<std::size_t> decideByScanning(const std::vector<RobotsRule>& list, std::string_view target)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!RobotsPattern(list[i].path).matches(target)) continue;
        if (!best) {
            best = i;
            continue;
        }
        const RobotsRule& current = list[*best];
        if (list[i].path.size() > current.path.size() ||
            (list[i].path.size() == current.path.size() && list[i].allow && !current.allow)) {
            best = i;
        }
    }
    return best;
}

TEST(RobotsRuleIndexTest, AgreesWithTestingEveryRule)
{
    std::mt19937 random(7);
    const std::string alphabet = "/ab*$";
    const auto randomText = [&](std::size_t maxLength, bool pattern) {
        std::string text = "/";
        const std::size_t length = random() % maxLength;
        for (std::size_t i = 0; i < length; ++i) {
            char c = alphabet[random() % (pattern ? alphabet.size() : 3)];
            text.push_back(c);
        }
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<RobotsRule> list;
        const std::size_t count = 1 + random() % 12;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({randomText(6, true), random() % 2 == 0});
        const RobotsRuleIndex index(list);
        for (int probe = 0; probe < 40; ++probe) {
            const std::string target = randomText(8, false);
            ASSERT_EQ(index.decide(target), decideByScanning(list, target)) << "round " << round << " " << target;
        }
    }
}

TEST(RobotsPatternTest, StarsAndAnchors)
{
    const struct {
        const char* pattern;
        const char* target;
        bool matches;
    } cases[] = {
        {"/a*b*c", "/axxbyyc", true}, {"/a*b*c", "/axxcyyb", false}, {"/a*b$", "/ab", true},
        {"/a*b$", "/abb", true},      {"/a*b$", "/aba", false},      {"*$", "/", true},
        {"/a**b", "/ab", true},       {"/a$", "/a", true},           {"/a$", "/ab", false},
        {"/ab*ab$", "/ab", false},    {"/ab*ab$", "/abab", true},
    };
    for (const auto& [pattern, target, matches] : cases) {
        EXPECT_EQ(RobotsPattern(pattern).matches(target), matches) << pattern << " " << target;
    }
}

} // namespace
} // namespace talvix
