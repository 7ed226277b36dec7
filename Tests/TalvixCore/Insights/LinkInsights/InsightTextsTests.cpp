/*
 * Pins the exact texts of the insight helpers: CSV bytes, file names, crawler groups, and counts
 * with their nouns. The inputs are small hand-made values, with no store behind them. Texts that
 * depend on a locale are given one explicitly, so digit grouping does not vary with the machine.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/LinkInsights/InsightTexts.h"

namespace talvix {
namespace {

using namespace insighttexts;

TEST(InsightTexts, LinksCSVBytes)
{
    // Quotes are doubled, while the comma and newline stay inside the quoted field. A spreadsheet
    // would read a leading "=" as a formula, so an apostrophe goes before it. Status 0 becomes an
    // empty field. The direction text follows from the argument a row comes in, not from its first
    // value.
    const std::vector<LinkRow> in{{0, "https://example.com/a", "Say \"hi\", then\nbye", 200, "done"},
                                  {1, "https://example.com/b", "=SUM(A1)", 0, "queued"}};
    EXPECT_EQ(linksCSV(in, {{0, "https://example.com/c", "", 404, "done"}}),
              "Direction,URL,Anchor text,Status\n"
              "\"Linked from\",\"https://example.com/a\",\"Say \"\"hi\"\", then\nbye\",\"200\"\n"
              "\"Linked from\",\"https://example.com/b\",\"'=SUM(A1)\",\"\"\n"
              "\"Links to\",\"https://example.com/c\",\"\",\"404\"\n");
    // Without rows the header line is still written.
    EXPECT_EQ(linksCSV({}, {}), "Direction,URL,Anchor text,Status\n");
}

TEST(InsightTexts, LinksFileNames)
{
    struct Case {
        std::string url;
        std::string name;
    };
    // The name is the last path component, percent-decoded and without the query, or "page" when
    // there is none. The control characters %00 and %0A turn into "-", and the 300 characters are
    // cut to 100, not counting "links-" and ".csv".
    const std::vector<Case> cases{
        {"https://example.com/blog/post-1/", "links-post-1.csv"},
        {"https://example.com/", "links-page.csv"},
        {"https://example.com/caf%C3%A9?x=1", "links-caf\u00E9.csv"},
        {"https://example.com/a%00b%0Ac", "links-a-b-c.csv"},
        {"no address", "links-page.csv"},
        {"https://example.com/" + std::string(300, 'x'), "links-" + std::string(100, 'x') + ".csv"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(linksFileName(item.url), item.name) << item.url;
}

TEST(InsightTexts, SuggestionsCSVBytes)
{
    const std::vector<LinkSuggestion> suggestions{
        {"https://example.com/t", "T", "Red \"shoes\", new", 0,
         {{"https://example.com/s1", "", "title", std::nullopt}, {"https://example.com/s2", "", "heading", 3.0}}},
        {"https://example.com/u", "U", "Blue\nhats", 2, {{"https://example.com/s3", "", "description", std::nullopt}}}};
    // There is one line per source, with the target's columns repeated: the two sources of "/t"
    // give two lines. The topic is written, not the page title "T".
    EXPECT_EQ(suggestionsCSV(suggestions),
              "Page to link to,Topic,Internal links now,Link from,Topic found in\n"
              "\"https://example.com/t\",\"Red \"\"shoes\"\", new\",\"0\",\"https://example.com/s1\",\"title\"\n"
              "\"https://example.com/t\",\"Red \"\"shoes\"\", new\",\"0\",\"https://example.com/s2\",\"heading\"\n"
              "\"https://example.com/u\",\"Blue\nhats\",\"2\",\"https://example.com/s3\",\"description\"\n");
    EXPECT_EQ(suggestionsFileName("example.com"), "example.com-link-suggestions.csv");
}

TEST(InsightTexts, CrawlerGroupsAndTiles)
{
    // "AI Search results" and "Fetches pages users ask for" go to the search group, the other two
    // to training.
    const std::vector<SiteChecks::AIAccess> crawlers{{"GPTBot", "A", "Model training", "blocked"},
                                                     {"OAI-SearchBot", "A", "AI Search results", "allowed"},
                                                     {"ChatGPT-User", "A", "Fetches pages users ask for", "partly blocked"},
                                                     {"Other", "B", "fetches for datasets", "allowed"}};
    const auto groups = crawlerGroups(crawlers);
    ASSERT_EQ(groups.search.size(), 2u);
    EXPECT_EQ(groups.search[0].agent, "OAI-SearchBot");
    EXPECT_EQ(groups.search[1].agent, "ChatGPT-User");
    ASSERT_EQ(groups.training.size(), 2u);
    EXPECT_EQ(groups.training[1].agent, "Other"); // "Fetches" is an exact prefix
    // "partly blocked" does not count as allowed.
    EXPECT_FALSE(allowed(crawlers[2]));

    AIVisibility report;
    report.indexable = 3;
    report.nosnippet = 5;
    // 3 − 5 would be negative, so the result stops at 0.
    EXPECT_EQ(quotable(report), 0);
    report.htmlPages = 1;
    EXPECT_EQ(aiSubtitle(report, 12, std::locale::classic()), "1 page \u00B7 12 crawlers checked");
    EXPECT_TRUE(llmsFound("HTTP 200 \u00B7 3 KB"));
    EXPECT_FALSE(llmsFound("HTTP 404"));
    EXPECT_FALSE(llmsFound("Unavailable"));
    EXPECT_EQ(plural(1, "group", std::locale::classic()), "1 group");
    EXPECT_EQ(plural(0, "group", std::locale::classic()), "0 groups");
    EXPECT_EQ(plural(1200, "group", test::englishLocale()), "1,200 groups");
}

} // namespace
} // namespace talvix
