/*
 * Checks the funnel tab's headline and the model that build makes for one site or for a pair. A
 * helper creates a strategy with a chosen number of pages in each stage; the tests then adjust
 * single pages, wrap the strategy as loaded or as compared, and read back exact sentences and page
 * indices. Those indices are positions in the strategy's pages, so the order in which the helper
 * adds stages is part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/FunnelTab.h"

namespace talvix {
namespace {

using namespace funneltab;
using Stage = ContentStrategy::Stage;

// The number in the address restarts at 0 for each stage, and the stage's name in front of it
// keeps the addresses apart.
ContentStrategy funnel(const std::string& site, int learning, int comparing, int buying, int other = 0,
                       int unsorted = 0)
{
    ContentStrategy strategy(site, test::strategyNow);
    const auto add = [&](int count, Stage stage) {
        for (int i = 0; i < count; ++i)
            strategy.pages.push_back(test::stagedPage(
                "https://" + site + "/" + toString(stage) + std::to_string(i), stage));
    };
    // Keep this order of calls: expected page indices count learning pages first, then comparing,
    // buying, other and unsorted.
    add(learning, Stage::learning);
    add(comparing, Stage::comparing);
    add(buying, Stage::buying);
    add(other, Stage::other);
    add(unsorted, Stage::unsorted);
    return strategy;
}

TEST(FunnelTab, HeadlineSentences)
{
    ContentStrategy spread = funnel("s.example", 40, 30, 30);
    // Learning pages come first in the vector, so this marks 10 of the 40, which gives the 25% in
    // the sentence.
    for (int i = 0; i < 10; ++i)
        spread.pages[static_cast<std::size_t>(i)].leadsOn = true;
    const ContentStrategy none = funnel("s.example", 0, 0, 0, 1);
    // Buying is empty here as well, but the headline names learning: the first missing stage in
    // funnel order is the one reported.
    const ContentStrategy noLearning = funnel("s.example", 0, 5, 0);
    const ContentStrategy noComparing = funnel("s.example", 5, 0, 5);
    const ContentStrategy noBuying = funnel("s.example", 5, 5, 0);
    // 9 buying pages of 100 fall just short of a tenth and count as a pinch; the 10 of 100 in the
    // next funnel do not.
    const ContentStrategy pinched = funnel("s.example", 50, 41, 9);
    const ContentStrategy tenth = funnel("s.example", 45, 45, 10);
    const ContentStrategy mine = funnel("own.example", 62, 28, 10);
    const ContentStrategy theirs = funnel("them.example", 35, 35, 30);
    const ContentStrategy level = funnel("them.example", 1, 1, 1);
    const ContentStrategy levelOwn = funnel("own.example", 2, 2, 2);
    // The first pointer is the site addressed as you. In the compared cases the site with the
    // larger learning share is the subject, and on a tie, 2 of 6 against 1 of 3, it is your own. A
    // rival without funnel pages is ignored, so spread against none reads like spread alone.
    const std::vector<std::tuple<const ContentStrategy*, const ContentStrategy*, std::string>> cases = {
        {&none, nullptr, "No page matched a funnel rule."},
        {&noLearning, nullptr, "s.example has no learning pages: nothing sits between the site and its buying pages."},
        {&noComparing, nullptr, "s.example has no comparing pages: nothing sits between learning and buying."},
        {&noBuying, nullptr, "s.example has no buying pages: nothing turns learning and comparing into a sale."},
        {&pinched, nullptr, "The funnel pinches at buying: only 9% of s.example\u2019s funnel pages are buying pages."},
        {&tenth, nullptr, "s.example spreads its pages across all three stages, but none of its learning pages lead on."},
        {&spread, nullptr, "s.example spreads its pages across all three stages, and 25% of its learning pages lead on."},
        {&spread, &none, "s.example spreads its pages across all three stages, and 25% of its learning pages lead on."},
        {&mine, &theirs, "You put 62% of the funnel into learning pages, against 35% for them.example."},
        {&theirs, &mine, "own.example puts 62% of the funnel into learning pages, against 35% for you."},
        {&levelOwn, &level, "You put 33% of the funnel into learning pages, against 33% for them.example."},
    };
    for (const auto& [own, other, text] : cases)
        EXPECT_EQ(headlineSentence(*own, other), text);
}

TEST(FunnelTab, AnEmptyFunnelShowsOnlyItsCard)
{
    const auto style = test::englishStyle();
    // The 1 other page and the 12 unsorted ones lie outside the three stages, so the funnel counts
    // as empty although the site has 13 pages.
    auto model = build(test::loadedOf(funnel("s.example", 0, 0, 0, 1, 12)), {}, style);
    EXPECT_EQ(model.empty, "No page on s.example matched a funnel rule. 1 page is a company, help or legal page and "
                           "12 matched no rule.");
    EXPECT_TRUE(model.stages.empty());
    // Counts of 0 are left out rather than written as figures.
    const std::vector<std::pair<ContentStrategy, std::string>> zeros = {
        {funnel("s.example", 0, 0, 0, 0, 0), "No page on s.example matched a funnel rule."},
        {funnel("s.example", 0, 0, 0, 0, 4),
         "No page on s.example matched a funnel rule, and none is a company, help or legal page."},
        {funnel("s.example", 0, 0, 0, 3, 0),
         "No page on s.example matched a funnel rule. 3 pages are company, help or legal pages."},
    };
    // With only unsorted pages the sentence says that none is a company, help or legal page and
    // leaves out the 4. With neither kind it stops after the first statement.
    for (const auto& [strategy, text] : zeros)
        EXPECT_EQ(build(test::loadedOf(strategy), {}, style).empty, text);
}

TEST(FunnelTab, StageRowsOutsideButtonsAndPageCards)
{
    const auto style = test::englishStyle();
    // The indices are 0 to 2 for learning, 3 and 4 for comparing, 5 for buying and 6 to 9 for
    // other.
    ContentStrategy own = funnel("own.example", 3, 2, 1, 4, 0);
    own.pages[0].leadsOn = true;
    own.pages[0].linkScore = 40;
    own.pages[1].words = 900;
    own.pages[2].words = 50;
    own.pages[2].linkScore = 40;
    StrategyFilters filters;
    auto model = build(test::loadedOf(own), filters, style);
    ASSERT_EQ(model.stages.size(), 3u);
    EXPECT_EQ(model.stages[0].count, "3");
    EXPECT_EQ(model.stages[0].shortName, "ToFu");
    EXPECT_EQ(model.stages[0].lead, "1 of 3 link on to a later stage");
    // Buying is the last stage, so there is no later one to link to and the line is absent.
    EXPECT_FALSE(model.stages[2].lead);
    // Filters left at their defaults select learning, which is why the page list below shows
    // learning pages.
    EXPECT_TRUE(model.stages[0].selected);
    EXPECT_FALSE(model.stages[0].vs);
    EXPECT_EQ(model.outside[0].line, "Other \u00B7 4");
    EXPECT_EQ(model.legend.size(), 1u);
    EXPECT_EQ(model.legend[0].text, "own.example");
    // Most linked first (no score counts as −1), then more words.
    EXPECT_EQ(model.stagePages.title.title, "Learning pages");
    // Page 1 comes last despite its 900 words because the link score is compared first and it has
    // none.
    EXPECT_EQ(model.stagePages.pages, (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_EQ(model.deadEnds.title.title, "Dead ends \u00B7 4");
    // A dead end is a learning or comparing page that does not lead on. Page 0 leads on, and page
    // 5 and the four other pages do not qualify, which leaves four.
    EXPECT_EQ(model.deadEnds.pages, (std::vector<std::size_t>{2, 1, 3, 4}));

    filters.stage = Stage::unsorted;
    model = build(test::comparingOf(own, funnel("them.example", 1, 0, 0, 7)), filters, style);
    // Choosing unsorted moves the selection from the stage rows to the buttons outside the funnel.
    // The site has no such page, so the list shows its empty text.
    EXPECT_EQ(model.stagePages.title.title, "Unsorted pages");
    EXPECT_EQ(model.stagePages.empty, "No page here.");
    EXPECT_FALSE(model.stages[0].selected);
    EXPECT_TRUE(model.outside[1].selected);
    EXPECT_EQ(model.outside[0].line, "Other \u00B7 4 vs 7");
    EXPECT_EQ(model.stages[1].vs, "vs 0");
    // Two comparing pages exist but neither leads on. A stage without pages says no pages instead,
    // as the last check shows.
    EXPECT_EQ(model.stages[1].lead, "no page links on to a later stage");
    ASSERT_EQ(model.legend.size(), 2u);
    EXPECT_EQ(model.legend[0].text, "You \u00B7 own.example");
    EXPECT_TRUE(model.legend[1].dashed);
    // Buying pages cannot be dead ends, so two of them and nothing else leave the list empty.
    const auto noDeadEnds = build(test::loadedOf(funnel("s.example", 0, 0, 2)), {}, style);
    EXPECT_EQ(noDeadEnds.deadEnds.empty, "None: every learning and comparing page links on to a later stage.");
    EXPECT_EQ(noDeadEnds.stages[0].lead, "no pages");
}

} // namespace
} // namespace talvix
