/*
 * Builds the figures of the strategy tabs in one call and checks which of them survive a change of
 * filters. An empty load yields no overview. With a loaded site all seven sets are there, the
 * funnel matches what its tab builds alone, and forgetFiltered drops topics, funnel and publishing
 * while the other four stay.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/StrategyTabFigures.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;

TEST(StrategyTabFigures, EveryTabOnceLoadedAndTheFilteredOnesForgotten)
{
    const auto style = test::englishStyle();
    EXPECT_FALSE(StrategyTabFigures::all(StrategyLoaded{}, {}, {}, style).overview);

    ContentStrategy own("own.example", test::strategyNow);
    own.pages = {test::stagedPage("https://own.example/guide", Stage::learning, 3),
                 test::stagedPage("https://own.example/buy", Stage::buying, 40)};
    StrategyFilters filters;
    filters.stage = Stage::buying;
    auto figures = StrategyTabFigures::all(test::loadedOf(own), filters, {}, style);
    ASSERT_TRUE(figures.overview && figures.topics && figures.funnel && figures.publishing && figures.types &&
                figures.priorities && figures.technical);
    // The same figures as each tab works out on its own.
    const auto alone = funneltab::build(test::loadedOf(own), filters, style);
    EXPECT_EQ(figures.funnel->stagePages.title, alone.stagePages.title);
    // The funnel holds positions in own.pages, not pages: the buying page is the second one, so
    // index 1.
    EXPECT_EQ(figures.funnel->stagePages.pages, std::vector<std::size_t>{1});
    EXPECT_TRUE(figures.priorities->loading);

    figures.forgetFiltered();
    EXPECT_FALSE(figures.topics || figures.funnel || figures.publishing);
    EXPECT_TRUE(figures.overview && figures.types && figures.priorities && figures.technical);
}

} // namespace
} // namespace talvix
