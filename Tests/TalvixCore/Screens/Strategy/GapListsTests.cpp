/*
 * Checks the lists of what one site has and the other lacks or treats in less depth: topics,
 * questions and structured-data formats. Gap records become display rows, long lists are cut, and
 * an empty list carries a sentence in none instead. A topic names its pages by index into the
 * strategy passed beside it, so the two have to belong together. The tones depend on which of the
 * two sites is the open one.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/GapLists.h"

namespace talvix {
namespace {

using namespace gaplists;

// pages is a number of pages, while the topic itself refers to pages by index. The 12,400 words
// appear as 12k in the rows.
ContentGaps::TopicGap gap(const std::string& name, std::size_t pages, std::int64_t otherPages = 0)
{
    return {test::topic(name, pages, 12'400), otherPages, {}};
}

TEST(GapLists, TopicRowsScaleOnTheFirstAndLinkOnlyToWebAddresses)
{
    const auto style = test::englishStyle();
    ContentStrategy site("them.example", test::strategyNow);
    // The order matters because topics point at these by position: 0 is the https address and 1
    // the javascript one.
    for (const char* address : {"https://them.example/a", "javascript:alert(1)", "ftp://them.example/f"})
        site.pages.push_back(test::page(address));
    std::vector<ContentGaps::TopicGap> gaps = {gap("first", 2), gap("one", 1), gap("none", 0)};
    gaps[0].topic.recent = 2;
    gaps[1].topic.newest = test::utcDate(2024, 5, 1);
    // The second topic's first page is not a web address, the first one's is.
    gaps[1].topic.pages = {1};
    const ContentStrategy open("own.example", test::strategyNow);
    const auto card = topicGaps(gaps, site, "own.example", {"T", "D"}, std::nullopt, &open, style);
    EXPECT_FALSE(card.none);
    EXPECT_EQ(card.tone, StrategyTone::rival);
    ASSERT_EQ(card.rows.size(), 3u);
    EXPECT_EQ(card.rows[0].pages, "2 pages");
    EXPECT_EQ(card.rows[1].pages, "1 page");
    EXPECT_EQ(card.rows[2].pages, "0 pages");
    // The first row's 2 pages are the full width, so 1 page fills half of it.
    EXPECT_DOUBLE_EQ(card.rows[1].fraction, 0.5);
    EXPECT_EQ(card.rows[0].words, "12k words");
    // Recent pages are shown first of all. Without any, the newest date takes their place, and
    // with neither the text is empty.
    EXPECT_EQ(card.rows[0].freshness, "+2 in 90 days");
    EXPECT_EQ(card.rows[0].freshnessTone, StrategyTone::ok);
    // A UTC calendar date stays in its month in New York.
    EXPECT_EQ(card.rows[1].freshness, "newest May 2024");
    EXPECT_EQ(card.rows[2].freshness, "");
    EXPECT_EQ(card.rows[0].example, "https://them.example/a");
    EXPECT_EQ(card.rows[0].exampleHelp, "Open an example in the browser: https://them.example/a");
    // There are two reasons for a missing link: this topic's page is not a web address, and the
    // next topic has no pages at all.
    EXPECT_FALSE(card.rows[1].example);
    EXPECT_FALSE(card.rows[2].example);

    const auto empty = topicGaps({}, site, "own.example", {"T", "D"}, std::nullopt, &open, style);
    EXPECT_EQ(empty.none, "None: own.example mentions every topic them.example has.");
    // The open site's own list is in the accent colour.
    EXPECT_EQ(topicGaps({}, open, "x", {"T", "D"}, std::nullopt, &open, style).tone, StrategyTone::accent);
}

TEST(GapLists, ExampleLinksAreHttpAndHttpsOnly)
{
    // The scheme is recognised in either case, but the address comes back exactly as written,
    // capitals included. Relative and empty addresses have no scheme and so give no link.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://a.example/x?y=1", "https://a.example/x?y=1"},
        {"HTTP://a.example/", "HTTP://a.example/"},
        {"about:blank", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"mailto:a@b.example", std::nullopt},
        {"/relative", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, link] : cases)
        EXPECT_EQ(strategyfigures::exampleLink(address), link) << address;
}

TEST(GapLists, QuestionsMoreAndFormatsAreCut)
{
    std::vector<ContentGaps::QuestionGap> questions;
    for (int i = 0; i < 1041; ++i)
        questions.push_back({"Why " + std::to_string(i) + "?", "https://a.example/q?i=" + std::to_string(i)});
    const auto& english = test::englishNumbers();
    const auto full = questionGaps(questions, "them.example", "own.example", english);
    EXPECT_EQ(full.title.title, "Questions only them.example answers");
    EXPECT_EQ(full.rows.size(), 40u);
    // The path keeps the query but drops the scheme and host.
    EXPECT_EQ(full.rows[3].path, "/q?i=3");
    // 1,041 questions less the 40 rows shown leave 1,001 for the note.
    EXPECT_EQ(full.more, "1,001 more in the CSV export");
    // Exactly 40 questions fit, so the note has to be absent rather than read 0 more.
    questions.resize(40);
    EXPECT_FALSE(questionGaps(questions, "a", "b", english).more);
    EXPECT_EQ(questionGaps({}, "them.example", "own.example", english).none,
              "None: every question them.example answers in a heading has its words in a heading on own.example.");

    std::vector<ContentGaps::TopicGap> deeper;
    for (int i = 0; i < 45; ++i)
        deeper.push_back(gap("t" + std::to_string(i), i == 7 ? 40 : 10, 4));
    const ContentStrategy open("own.example", test::strategyNow);
        const auto more = moreGaps(deeper, "them.example", "own.example", &open, test::englishNumbers());
    EXPECT_EQ(more.rows.size(), 30u);
    // Both bars are measured against the largest topic, the 40 pages of t7, although it is not the
    // first row: 10 / 40 = 0.25 and 4 / 40 = 0.1.
    EXPECT_DOUBLE_EQ(more.rows[0].themFraction, 0.25);
    EXPECT_DOUBLE_EQ(more.rows[0].usFraction, 0.1);
    EXPECT_EQ(more.themTone, StrategyTone::rival);
    EXPECT_EQ(more.usTone, StrategyTone::accent);
    // With the sites swapped the colours swap too, because the accent follows the open site and
    // not the them or us side.
    const auto ours = moreGaps(deeper, "own.example", "them.example", &open, test::englishNumbers());
    EXPECT_EQ(ours.themTone, StrategyTone::accent);
    EXPECT_EQ(ours.usTone, StrategyTone::rival);

    std::vector<ContentStrategy::Count> formats;
    // One page for the first type reaches the singular wording, and twelve types are enough to
    // show the cut to ten rows.
    for (int i = 0; i < 12; ++i)
        formats.push_back({"Type" + std::to_string(i), i == 0 ? 1 : 1200});
    // The site that lacks the formats is passed first here, whereas questionGaps takes the site
    // that has the answers first. Both are plain names, so a swap would compile and merely turn
    // the sentences round.
    const auto types = formatGaps(formats, "own.example", "them.example", test::englishNumbers());
    EXPECT_EQ(types.title.title, "Formats only on them.example");
    EXPECT_EQ(types.rows.size(), 10u);
    EXPECT_EQ(types.rows[0].value, "1 page");
    EXPECT_EQ(types.rows[1].value, "1,200 pages");
    EXPECT_EQ(formatGaps({}, "own.example", "them.example", test::englishNumbers()).none,
              "None: own.example uses every structured-data type that them.example has on three or more pages.");
}

} // namespace
} // namespace talvix
