/*
 * Feeds crawl figures to a SpiderVoice and checks which sentence, if any, it speaks. In the table
 * tests a case's figures go through firstFinding, which builds a new voice and a session, calls
 * notice once at time 100 and hands back the text for comparison. The spacing tests instead keep
 * one voice over several calls, because the voice remembers which rules it has spoken and when it
 * last spoke. Expected texts are compared whole, so wording, plurals and digit grouping count as
 * much as the choice of rule.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {
namespace {

// The figures one call of `notice` sees. Sitemaps are off unless a case turns them on, so that
// the sitemap sentence (always first when it applies) does not hide the rule under test.
struct Figures {
    // Responses so far by HTTP status code. Rules add codes together: {404: 4, 410: 2} is spoken
    // as 6 URLs.
    std::map<int, std::int64_t> codes = {};
    std::vector<IssueGroup> groups = {};
    CrawlSummary summary = {};
    // Stays empty unless a case is about slowness; without a sample the slow-response sentence has
    // no figures to go by.
    std::optional<MetricSample> latest = {};
    bool useSitemaps = false;
    bool listMode = false;
    std::int64_t sitemapCount = 0;
    // Shows up in the server error sentence, so a case that leaves it alone expects "2 times"
    // there, as EarlierRuleWins does.
    int retries = 2;
    bool respectRobots = true;
};

// Carries over just the settings and sitemap facts; the codes, groups, summary and latest sample
// reach notice as arguments of their own.
CrawlSession sessionOf(const Figures& figures)
{
    CrawlSession session;
    session.settings.useSitemaps = figures.useSitemaps;
    session.settings.retries = figures.retries;
    session.settings.respectRobots = figures.respectRobots;
    session.listMode = figures.listMode;
    session.sitemapCount = figures.sitemapCount;
    return session;
}

// Runs one call of notice on a voice with no earlier finding, so the spacing between findings
// can't silence it. The keys in `said` mark rules as already spoken, which lets a case reach a
// later rule that an earlier one would otherwise hide.
std::optional<std::string> firstFinding(const Figures& figures, std::set<std::string> said = {})
{
    SpiderVoice voice(test::englishLocale());
    voice.said = std::move(said);
    const auto note =
        voice.notice(100, figures.summary, figures.codes, figures.groups, figures.latest, sessionOf(figures));
    // Silence is a valid result and goes back as nullopt, which a case can expect; the checks on
    // the note below need one to look at.
    if (!note) return std::nullopt;
    // The note carries the time passed to notice. These checks use EXPECT, so a mismatch is
    // reported and the text is still returned for the caller's own comparison.
    EXPECT_EQ(note->at, 100);
    EXPECT_FALSE(note->action);
    return note->text;
}

// The type matters beyond a label: notice quotes it in the general "Noted …" sentence, while types
// such as "Redirect loop" are matched by name and get a sentence of their own.
IssueGroup critical(std::string type, std::int64_t count)
{
    return {std::move(type), "critical", "Crawl", count};
}

// Warnings are heard only through rules that look for their type by name, so the exact spelling
// passed here decides whether a case speaks.
IssueGroup warning(std::string type, std::int64_t count)
{
    return {std::move(type), "warning", "Content", count};
}

// Four counts of the same type in a row are easy to swap: summaryWith(20, 5, 10, 0) means 20
// discovered, 5 crawled, 10 blocked and a greatest depth of 0.
CrawlSummary summaryWith(std::int64_t discovered, std::int64_t crawled, std::int64_t blocked, std::int64_t maxDepth)
{
    CrawlSummary summary;
    summary.discovered = discovered;
    summary.crawled = crawled;
    summary.blocked = blocked;
    summary.maxDepth = maxDepth;
    return summary;
}

// The p90 is in seconds, while the sentence gives rounded milliseconds: 2.3456 is spoken as 2,346
// ms. The crawled count gates the rule: 50 pages speak, 49 stay silent even at 5 seconds.
MetricSample slowSample(std::int64_t crawled, double p90)
{
    MetricSample sample;
    sample.crawled = crawled;
    sample.p90 = p90;
    return sample;
}

struct FindingCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    Figures figures;
    // An empty value means the voice must say nothing.
    std::optional<std::string> expected;
    // Comes last with a default so that most rows can leave it out; a row that needs it lists the
    // keys of rules to treat as already spoken.
    std::set<std::string> said = {};
};

class FindingRulesTest : public ::testing::TestWithParam<FindingCase> {};
TEST_P(FindingRulesTest, SpeaksTheFirstRuleThatHolds)
{
    // Compares two optionals, so an unexpected sentence fails just as a missing or different one
    // does.
    EXPECT_EQ(firstFinding(GetParam().figures, GetParam().said), GetParam().expected);
}

// Neighbouring rows pin limits: three 5xx speak and two don't; 50 404s in 1,000 responses are 5%
// and speak, 30 are 3% and don't. Rows seeded with "404" or "permanent" skip that rule's first
// sentence to reach the one about its share, such as 60 redirects in 200 responses for 30%. The
// clean sentence accepts 190 + 5 + 5 = 200 responses, redirects included, but one 403 among 200
// silences it. Critical types with a sentence of their own don't fall back to the general note
// once that sentence is spoken.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindingRulesTest,
    ::testing::Values(
        FindingCase{"NothingYet", {}, std::nullopt},
        FindingCase{"OneSitemapFile",
                    {.codes = {{200, 1}}, .useSitemaps = true, .sitemapCount = 1},
                    "Read 1 sitemap file. I’ll check the URLs they list after the pages I reach through links."},
        FindingCase{"ThreeSitemapFiles",
                    {.codes = {{200, 1}}, .useSitemaps = true, .sitemapCount = 3},
                    "Read 3 sitemap files. I’ll check the URLs they list after the pages I reach through links."},
        FindingCase{"NoSitemap",
                    {.codes = {{200, 1}}, .useSitemaps = true},
                    "No XML sitemap in robots.txt or at /sitemap.xml, so I’m finding pages through links alone."},
        FindingCase{"ListCrawlHasNoSitemapSentence",
                    {.codes = {{200, 1}}, .useSitemaps = true, .listMode = true},
                    std::nullopt},
        FindingCase{"SitemapSentenceWaitsForAResponse", {.useSitemaps = true}, std::nullopt},
        FindingCase{"RedirectLoop",
                    {.groups = {critical("Redirect loop", 1)}},
                    "Found a redirect loop. Those URLs never load, for visitors or for search engines."},
        FindingCase{"ServerErrorsWithoutRetries",
                    {.codes = {{500, 2}, {503, 1}}, .retries = 0},
                    "3 server errors (5xx) so far. If they keep happening, the server logs will say why."},
        FindingCase{"ServerErrorsRetriedOnce",
                    {.codes = {{500, 3}}, .retries = 1},
                    "3 server errors (5xx) so far. I retry each one once before recording it. If they keep happening, "
                    "the server logs will say why."},
        FindingCase{"ServerErrorsRetriedThrice",
                    {.codes = {{599, 3}}, .retries = 3},
                    "3 server errors (5xx) so far. I retry each one 3 times before recording it. If they keep "
                    "happening, the server logs will say why."},
        FindingCase{"TwoServerErrorsAreNotNews", {.codes = {{500, 2}, {200, 10}}}, std::nullopt},
        FindingCase{"Missing",
                    {.codes = {{404, 4}, {410, 2}}},
                    "6 URLs return 404 so far. The Pages view shows which pages link to them."},
        FindingCase{"ManyMissingAtFivePercent",
                    {.codes = {{404, 50}, {200, 950}}},
                    "That’s a lot of 404s: 50, about 5% of what I’ve checked. Broken internal links are worth fixing "
                    "first; they cost visitors and crawl time.",
                    {"404"}},
        FindingCase{"ManyMissingBelowFivePercentIsNot", {.codes = {{404, 30}, {200, 970}}}, std::nullopt, {"404"}},
        FindingCase{"Refused",
                    {.codes = {{401, 2}, {403, 3}}},
                    "5 responses refused access (401/403). Some servers turn crawlers away by user agent or request "
                    "rate."},
        FindingCase{"NoindexInSitemap",
                    {.groups = {warning("Noindex in sitemap", 1234)}},
                    "The sitemap lists pages marked noindex (1,234 so far). Sitemaps should list only pages you want "
                    "indexed."},
        FindingCase{"Permanent",
                    {.codes = {{301, 6}, {308, 4}}},
                    "I’ve followed 10 permanent redirects (301/308). Fine for moved pages, though internal links "
                    "should point straight at the final URL."},
        FindingCase{"PermanentPilingUp",
                    {.codes = {{301, 60}, {200, 140}}},
                    "Redirects are piling up: 30% of responses so far. Linking to the final URLs saves a hop on every "
                    "visit.",
                    {"permanent"}},
        FindingCase{"Temporary",
                    {.codes = {{302, 2}, {303, 2}, {307, 1}}},
                    "5 temporary redirects (302/303/307). If those moves are permanent, a 301 or 308 tells search "
                    "engines to index the new URL."},
        FindingCase{"Chain",
                    {.groups = {warning("Redirect chain", 3)}},
                    "3 redirect chains: more than one hop before the final page. Each hop is another round trip."},
        FindingCase{"SoftNotFound",
                    {.groups = {warning("Possible soft 404", 3)}},
                    "3 pages read like “not found” pages but return 200. Search engines may treat them as soft 404s."},
        FindingCase{"Mixed",
                    {.groups = {warning("Mixed content", 2)}},
                    "Spotted HTTPS pages loading files over plain HTTP (2 so far). Browsers block or flag those."},
        FindingCase{"Title",
                    {.groups = {warning("Missing title", 5)}},
                    "5 pages have no title. It’s the headline search results show, so it’s worth filling in."},
        FindingCase{"Blocked",
                    {.summary = summaryWith(20, 5, 10, 0)},
                    "robots.txt keeps me out of 10 URLs so far. I list them without fetching them."},
        FindingCase{"BlockedWithRobotsIgnoredNever",
                    {.summary = summaryWith(20, 5, 500, 0), .respectRobots = false},
                    std::nullopt},
        FindingCase{"Deep",
                    {.summary = summaryWith(20, 5, 0, 6)},
                    "Some pages sit 6 clicks from the start page. Pages that deep tend to be found and refreshed less "
                    "often."},
        FindingCase{"Slow",
                    {.latest = slowSample(50, 2.3456)},
                    "One in ten responses takes over 2,346 ms. Advanced › Timing shows how that’s changing."},
        FindingCase{"SlowNeedsFiftyPages", {.latest = slowSample(49, 5)}, std::nullopt},
        FindingCase{"Big",
                    {.summary = summaryWith(5000, 500, 0, 0)},
                    "5,000 URLs found and counting. This is a big site, so I’ll keep a steady, polite pace."},
        FindingCase{
            "Clean", {.codes = {{200, 190}, {301, 5}, {304, 5}}}, "200 responses and not a single error yet. Tidy."},
        FindingCase{"OneForbiddenIsNotClean", {.codes = {{200, 199}, {403, 1}}}, std::nullopt},
        FindingCase{"CriticalIssueOnOnePage",
                    {.groups = {critical("Missing title", 1)}},
                    "Noted “Missing title” on 1 page. It’s listed under Issues."},
        FindingCase{"CriticalIssueOnTwelvePages",
                    {.groups = {critical("Server error", 12)}},
                    "Noted “Server error” on 12 pages. It’s listed under Issues."},
        FindingCase{"ExcludedCriticalTypesGetNoIssueNote",
                    {.groups = {critical("Noindex in sitemap", 1), critical("Redirect loop", 1)}},
                    std::nullopt,
                    {"loop", "noindex-sitemap"}},
        FindingCase{"EarlierRuleWins",
                    {.codes = {{404, 5}, {500, 3}}},
                    "3 server errors (5xx) so far. I retry each one 2 times before recording it. If they keep "
                    "happening, the server logs will say why."}),
    [](const auto& info) { return info.param.name; });

// Both rules hold from the start, so only the spacing decides when the second one is heard.
TEST(FindingSpacingTest, FindingsAreTwelveSecondsApart)
{
    SpiderVoice voice(test::englishLocale());
    const Figures figures{.codes = {{404, 5}, {500, 3}}};
    const CrawlSession session = sessionOf(figures);
    ASSERT_TRUE(voice.notice(10, {}, figures.codes, {}, std::nullopt, session));
    // 21.9 is 11.9 seconds after the finding at 10, just too soon. The 404 rule must not be marked
    // as spoken by this silent call, or the next one would have nothing to say.
    EXPECT_FALSE(voice.notice(21.9, {}, figures.codes, {}, std::nullopt, session));
    // Exactly 12 seconds later counts as far enough apart.
    const auto next = voice.notice(22, {}, figures.codes, {}, std::nullopt, session);
    // Stops the test here if there is no note, since the next line dereferences it.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text, "5 URLs return 404 so far. The Pages view shows which pages link to them.");
    // Each spoken rule leaves its key, which is what keeps the server sentence from being repeated
    // although three 5xx are still in the figures.
    EXPECT_EQ(voice.said, (std::set<std::string>{"server", "404"}));
    // Moves with the latest spoken finding, so the next wait runs from 22 and not from 10.
    EXPECT_EQ(voice.lastFindingAt, 22);
}

// The general critical note is spent per type, not once for all: three types give three sentences,
// and the same unchanged groups give no more after that.
TEST(FindingSpacingTest, EachRuleOnceAndCriticalTypesInGroupOrder)
{
    SpiderVoice voice(test::englishLocale());
    // The warning has the highest count, yet it must stay unspoken. The critical groups are
    // expected in the order listed here, which also runs from most pages to fewest.
    const std::vector<IssueGroup> groups{critical("Server error", 4), critical("Missing title", 2),
                                         critical("Broken internal link", 1), warning("Duplicate title", 9)};
    // Default figures keep sitemaps off, so no sitemap sentence takes one of the turns.
    const CrawlSession session = sessionOf({});
    std::vector<std::string> spoken;
    // Steps of 12 meet the spacing each time. The nine calls run from 0 to 96: the first three
    // speak, the first of them at time 0, and the other six find nothing new.
    for (double t = 0; t < 100; t += 12)
        if (auto note = voice.notice(t, {}, {}, groups, std::nullopt, session)) spoken.push_back(note->text);
    EXPECT_EQ(spoken, (std::vector<std::string>{"Noted “Server error” on 4 pages. It’s listed under Issues.",
                                                "Noted “Missing title” on 2 pages. It’s listed under Issues.",
                                                "Noted “Broken internal link” on 1 page. It’s listed under Issues."}));
}

} // namespace
} // namespace talvix
