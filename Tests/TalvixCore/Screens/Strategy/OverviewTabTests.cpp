/*
 * Checks the model that overviewtab::build makes for the overview: four cards in a fixed order
 * (coverage, publishing, freshness, funnel) and what follows them. A single site gets a callout
 * inviting a comparison. Two sites get pairs in the cards and, if the other site has topics of its
 * own, a block of topics to add first. The tests index the cards by position, so changing their
 * order breaks the expectations here.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;
using Kind = overviewtab::Card::Kind;

CrawlSession crawl(const std::string& id, const std::string& seed)
{
    return CrawlSession(id, seed, test::strategyNow, CrawlState::completed, CrawlSettings());
}

// Makes twelve learning pages, each dated 20 days back, and topics with the given page counts. The
// topics are not tied to the pages, and datedPages is left alone, so a test that needs it must set
// it.
ContentStrategy withTopics(const std::string& site, std::vector<std::pair<std::string, std::size_t>> topics)
{
    ContentStrategy strategy(site, test::strategyNow);
    for (int i = 0; i < 12; ++i)
        strategy.pages.push_back(test::stagedPage("https://" + site + "/p" + std::to_string(i), Stage::learning, 20));
    for (const auto& [key, pages] : topics)
        strategy.topics.push_back(test::topic(key, pages, 100));
    return strategy;
}

TEST(OverviewTab, OneSiteCardsAndTheInvitation)
{
    const auto style = test::englishStyle();
    // Five topics, one more than the coverage card has bars for. Bars are scaled to the largest
    // topic: beta has 4 pages against alpha's 8, so its fraction is 0.5.
    ContentStrategy own = withTopics("own.example", {{"alpha", 8}, {"beta", 4}, {"gamma", 2}, {"delta", 1}, {"eps", 1}});
    // All twelve pages carry a date, and this count has to say so for the share of dated pages to
    // read 100%.
    own.datedPages = 12;
    const auto model = overviewtab::build(test::loadedOf(own), {}, style);
    EXPECT_EQ(model.headline.detail, "Four questions, answered from this crawl. Open any card for the detail.");
    // The size is asserted, not just expected, because the lines below index into the cards and
    // would read past the end.
    ASSERT_EQ(model.cards.size(), 4u);
    EXPECT_EQ(model.cards[0].kind, Kind::coverage);
    EXPECT_EQ(model.cards[0].tab, "topics");
    ASSERT_EQ(model.cards[0].bars.size(), 4u);
    EXPECT_EQ(model.cards[0].bars[1], (strategyfigures::MiniBar{"beta", 0.5, "4 pages"}));
    // The funnel card fills its own field for the site and leaves the bars empty.
    EXPECT_EQ(model.cards[3].bars.size(), 0u);
    EXPECT_EQ(model.cards[1].tab, "publishing");
    ASSERT_TRUE(model.cards[1].months);
    EXPECT_EQ(model.cards[1].months->size(), 12u);
    EXPECT_EQ(model.cards[2].bars[0].label, "Updated this year");
    EXPECT_EQ(model.cards[2].bars[1].value, "100%");
    EXPECT_EQ(model.cards[3].tab, "funnel");
    EXPECT_TRUE(model.cards[3].you);
    EXPECT_FALSE(model.cards[3].rival);
    // The callout and the block of topics to add exclude each other: one needs a comparison to be
    // offered, the other needs one to be under way.
    EXPECT_FALSE(model.addFirst);
    ASSERT_TRUE(model.callout);
    EXPECT_EQ(model.callout->button, "Crawl a competitor");
    // With no other crawl to pick, the button starts a new crawl and there is no id to compare
    // with.
    EXPECT_FALSE(model.callout->compareWith);

    // One other crawl is enough to change the offer. The button shows the host from the seed,
    // while compareWith carries the crawl's id.
    const auto one = overviewtab::build(test::loadedOf(own), {crawl("b", "https://b.example/")}, style);
    EXPECT_EQ(one.callout->text, "Lay 1 other website you\u2019ve crawled over every tab: their topics you don\u2019t "
                                 "cover, their funnel, their pace.");
    EXPECT_EQ(one.callout->button, "Compare with b.example");
    EXPECT_EQ(one.callout->compareWith, "b");
    // The first crawl in the list is the one offered. Its seed has no host to show, so the button
    // falls back to "it" and doesn't move on to b.example.
    EXPECT_EQ(overviewtab::build(test::loadedOf(own), {crawl("x", "no host"), crawl("b", "https://b.example/")}, style)
                  .callout->button,
              "Compare with it");
}

TEST(OverviewTab, ASiteWithoutPagesReadsDashes)
{
    // No pages means no share can be worked out. The bars stay in place with an empty fill and a
    // dash, so the card keeps its two rows.
    const auto model = overviewtab::build(test::loadedOf(ContentStrategy("none.example", test::strategyNow)), {},
                                          test::englishStyle());
    EXPECT_TRUE(model.cards[0].bars.empty());
    EXPECT_EQ(model.cards[2].bars[0], (strategyfigures::MiniBar{"Updated this year", 0, "\u2014"}));
    EXPECT_EQ(model.cards[2].bars[1], (strategyfigures::MiniBar{"Any date at all", 0, "\u2014"}));
}

// Each bar is that site's own topic count, and the note counts from this site's topics only, so
// neither claims more topics for a site than its Topics tab lists. From the other side the same
// two sites read their own counts.
TEST(OverviewTab, TheCoverageCardCountsEachSitesOwnTopics)
{
    // Here the gaps come from comparingOf, and page text counts as well as topic lists. Of their
    // topics, mug occurs in this site's text, which leaves coffe and tea as the two missing here.
    // Of this site's topics, python occurs in theirs, which leaves tutori as the one they lack.
    ContentStrategy own = withTopics("own.example", {{"python", 3}, {"tutori", 2}});
    own.pages[0].text = "python mug";
    ContentStrategy other = withTopics("them.example", {{"mug", 2}, {"coffe", 2}, {"tea", 2}});
    other.pages[0].text = "mug | coffe | python";
    other.pages[1].text = "tea";
    const auto model = overviewtab::build(test::comparingOf(own, other), {}, test::englishStyle());
    const auto& coverage = model.cards[0];
    EXPECT_EQ(coverage.detail, "They cover 2 topics you don\u2019t; you cover 1 they don\u2019t");
    ASSERT_TRUE(coverage.pair);
    EXPECT_EQ(coverage.pair->you, 2);
    EXPECT_EQ(coverage.pair->them, 3);
    EXPECT_EQ(coverage.pair->youText, "2 topics");
    EXPECT_EQ(coverage.pair->themText, "3 topics");
    EXPECT_EQ(coverage.pairNote, "1 of your topics also appears on them.example.");

    // Swapped, the note counts from the three topics of them.example, of which only mug appears on
    // the other site. It is again 1, but for a different topic than before.
    const auto reverse = overviewtab::build(test::comparingOf(other, own), {}, test::englishStyle());
    EXPECT_EQ(reverse.cards[0].pair->youText, "3 topics");
    EXPECT_EQ(reverse.cards[0].pair->themText, "2 topics");
    EXPECT_EQ(reverse.cards[0].pairNote, "1 of your topics also appears on own.example.");
}

TEST(OverviewTab, ComparingShowsPairsAndTheTopicsToAddFirst)
{
    const auto style = test::englishStyle();
    struct Case {
        std::size_t theirOnly;
        std::size_t rows;
        std::optional<std::string> showAll;
    };
    // The block shows at most five rows. Five topics fit exactly and get no button; twelve are cut
    // to five and the button gives the full number.
    for (const Case& c : std::vector<Case>{{1, 1, std::nullopt}, {5, 5, std::nullopt}, {12, 5, "Show all 12 topics"}}) {
        const ContentStrategy own = withTopics("own.example", {{"shared", 3}});
        std::vector<std::pair<std::string, std::size_t>> theirs = {{"shared", 3}};
        // Keys run from onlya upwards, one letter per topic, so they stay distinct for the twelve
        // needed here.
        for (std::size_t i = 0; i < c.theirOnly; ++i)
            theirs.push_back({"only" + std::string(1, static_cast<char>('a' + i)), 2});
        const ContentStrategy other = withTopics("them.example", theirs);
        auto loaded = test::comparingOf(own, other);
        // The gaps are made by hand so that each case has exactly its count.
        ContentGaps gaps;
        // Starts at 1 because topic 0 is the shared one and must not count as theirs alone.
        for (std::size_t i = 1; i < other.topics.size(); ++i)
            gaps.b.only.push_back({other.topics[i], 0, {}});
        gaps.shared = 1;
        // Replaces the gaps that comparingOf supplied, and has to happen before build reads them.
        loaded.gaps = std::make_shared<const ContentGaps>(gaps);
        const auto model = overviewtab::build(loaded, {}, style);
        EXPECT_EQ(model.headline.detail, "Four questions, answered from the two crawls. Open any card for the detail.");
        ASSERT_TRUE(model.cards[0].pair);
        EXPECT_EQ(model.cards[0].pair->themName, "them.example");
        EXPECT_EQ(model.cards[0].pair->youText, "1 topic");
        // The count includes the shared topic: 2, 6 and 13 for the three cases, so the plural is
        // right in each.
        EXPECT_EQ(model.cards[0].pair->themText, std::to_string(other.topics.size()) + " topics");
        EXPECT_EQ(model.cards[0].pairNote, "1 of your topics also appears on them.example.");
        // While comparing, the publishing card swaps its twelve months for a pair of figures.
        EXPECT_TRUE(model.cards[1].pair);
        EXPECT_FALSE(model.cards[1].months);
        EXPECT_TRUE(model.cards[3].rival);
        EXPECT_FALSE(model.callout);
        ASSERT_TRUE(model.addFirst);
        EXPECT_EQ(model.addFirst->rows.size(), c.rows);
        EXPECT_EQ(model.addFirst->showAll, c.showAll);
        // Only the button leads to the other site's list, so this flag must be set exactly when
        // the button exists.
        EXPECT_EQ(model.showAllOpensTheirs, c.showAll.has_value());
        EXPECT_EQ(model.addFirst->visible, c.showAll ? 60 : 20);
        EXPECT_EQ(model.addFirst->tone, StrategyTone::rival);
        EXPECT_EQ(model.addFirst->title.detail,
                  "them.example\u2019s largest topics that no title or heading on own.example mentions");
    }
    // Comparing without a topic only they cover: no closing block at all.
    auto same = test::comparingOf(withTopics("own.example", {{"a", 2}}), withTopics("them.example", {{"a", 2}}));
    same.gaps = std::make_shared<const ContentGaps>();
    // A comparison is already under way, so the invitation to start one must not come back just
    // because there is nothing to add.
    const auto model = overviewtab::build(same, {}, style);
    EXPECT_FALSE(model.addFirst);
    EXPECT_FALSE(model.callout);
}

} // namespace
} // namespace talvix
