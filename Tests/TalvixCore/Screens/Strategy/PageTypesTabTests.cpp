/*
 * Checks the page types tab: its headline, the lists of repeated page types and structured-data
 * formats, the splitting of title shapes into pieces, and the depth bars. One site gives a single
 * block, two give a side for each with the other site's first. Templates refer to pages by index
 * into the site's page list, so the builders here have to keep the two in step.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"

namespace talvix {
namespace {

using namespace pagetypestab;


// The numbers in pages are indexes into the strategy's pages, not page counts: {0} stands for the
// page at /p0 of the site it is put in.
ContentStrategy::Template pageType(const std::string& pattern, std::vector<std::size_t> pages)
{
    ContentStrategy::Template made;
    made.pattern = pattern;
    made.shape = "best {x} for you";
    made.pages = std::move(pages);
    made.medianWords = 1200;
    return made;
}

ContentStrategy site(const std::string& name, int pages, std::vector<std::vector<std::string>> types = {})
{
    ContentStrategy strategy(name, test::strategyNow);
    for (int i = 0; i < pages; ++i) {
        auto page = test::page("https://" + name + "/p" + std::to_string(i));
        // Only the first pages get structured-data types, one list for each; the rest keep what
        // test::page gives them.
        if (i < static_cast<int>(types.size())) page.schemaTypes = types[static_cast<std::size_t>(i)];
        strategy.pages.push_back(page);
    }
    return strategy;
}

TEST(PageTypesTab, HeadlinesForOneSiteAndForTwo)
{
    const auto style = test::englishStyle();
    ContentStrategy own = site("own.example", 4);
    auto model = build(test::loadedOf(own), style);
    EXPECT_EQ(model.headline.title, "own.example has no page type that repeats one title shape across five or more pages.");
    ASSERT_TRUE(model.single);
    EXPECT_EQ(model.single->none, "None.");
    // One page of four is 25%. The tab takes the templates as given and doesn't apply the
    // five-page minimum from its own wording again.
    own.templates = {pageType("/p/*", {0})};
    model = build(test::loadedOf(own), style);
    EXPECT_EQ(model.headline.title, "own.example repeats 1 page type across 1 page, 25% of the site.");
    EXPECT_EQ(model.single->rows[0].pages, "1 page");
    EXPECT_EQ(model.single->rows[0].words, "1,200 words");
    EXPECT_EQ(model.single->rows[0].example, "https://own.example/p0");
    EXPECT_EQ(model.single->rows[0].exampleHelp, "Open an example: https://own.example/p0");
    // A type without pages still counts as a type and keeps its row, but adds nothing to the page
    // total: 2 types, 2 of 4 pages, 50%. It has no page to open, hence no example.
    own.templates = {pageType("/p/*", {0, 1}), pageType("/q/*", {})};
    model = build(test::loadedOf(own), style);
    EXPECT_EQ(model.headline.title, "own.example repeats 2 page types across 2 pages, 50% of the site.");
    EXPECT_FALSE(model.single->rows[1].example);

    auto loaded = test::comparingOf(own, site("them.example", 2));
    ContentGaps gaps;
    // Empty gaps are set by hand so that the headline depends on them alone, whatever the two
    // sites contain.
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    model = build(loaded, style);
    EXPECT_EQ(model.headline.title, "them.example runs no page type or format that you don\u2019t.");
    ASSERT_EQ(model.sides.size(), 2u);
    // Side 0 is the other site, drawn in the rival tone, and side 1 the reader's own.
    EXPECT_EQ(model.sides[0].templates.title.title, "Page types only on them.example");
    EXPECT_EQ(model.sides[0].templates.none, "None.");
    EXPECT_EQ(model.sides[0].templates.tone, StrategyTone::rival);
    EXPECT_EQ(model.sides[0].formats.title.title, "Formats only on them.example");
    EXPECT_EQ(model.sides[1].templates.tone, StrategyTone::accentInk);
    // Only side b is filled, since the headline speaks of what the other site has. It counts the
    // entries, not their pages: one template and two formats, the first in the singular.
    gaps.b.templates = {pageType("/t/*", {0})};
    gaps.b.formats = {{"Recipe", 3}, {"Event", 4}};
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    EXPECT_EQ(build(loaded, style).headline.title, "them.example runs 1 page type and 2 formats you don\u2019t have.");
}

TEST(PageTypesTab, ShapesStyleOnlyStandAloneTokens)
{
    using Pieces = std::vector<ShapePiece>;
    // A piece is styled only if the whole word between spaces is {x}. Touching text, even a
    // bracket, makes it plain.
    EXPECT_EQ(shapePieces("{x} review"), (Pieces{{"{x}", true}, {"review", false}}));
    EXPECT_EQ(shapePieces("best{x} ({x})"), (Pieces{{"best{x}", false}, {"({x})", false}}));
    EXPECT_EQ(shapePieces("{x}  {x}"), (Pieces{{"{x}", true}, {"", false}, {"{x}", true}}));
    EXPECT_TRUE(shapePieces("").empty());
}

TEST(PageTypesTab, FormatsRankByTheLargerShareAndDepthSharesOneScale)
{
    // Own site: Article on 1 of 10 pages, Product on 2; the other: Article on 5 of 10.
    ContentStrategy own = site("own.example", 10, {{"Article"}, {"Product"}, {"Product"}});
    ContentStrategy other = site("them.example", 10, {{"Article"}, {"Article"}, {"Article"}, {"Article"}, {"Article"}});
    // Alone, formats rank by their number of pages, so Product with 2 comes before Article with 1.
    auto single = formats(own, nullptr, test::englishNumbers());
    EXPECT_EQ(single.title.detail, "structured-data types, by pages");
    ASSERT_EQ(single.rows.size(), 2u);
    EXPECT_EQ(single.rows[0].name, "Product");
    EXPECT_EQ(single.rows[0].bar->value, "2 pages");
    EXPECT_EQ(single.rows[1].bar->value, "1 page");
    // With two sites the larger of the two shares decides: Article reaches 50% on the other site,
    // Product only 20% on this one. Ranking by the own site alone would put Product first.
    auto both = formats(own, &other, test::englishNumbers());
    EXPECT_EQ(both.title.detail, "share of each site\u2019s pages");
    EXPECT_EQ(both.rows[0].name, "Article");
    EXPECT_EQ(both.rows[0].pair->youText, "10%");
    EXPECT_EQ(both.rows[0].pair->themText, "50%");
    // Equal ranks by name; twelve at most.
    std::vector<std::vector<std::string>> many;
    // Thirteen types from Tm down to Ta, one page each. They arrive in reverse order, so Ta in
    // first place proves the sort by name.
    for (int i = 0; i < 13; ++i)
        many.push_back({"T" + std::string(1, static_cast<char>('m' - i))});
    EXPECT_EQ(formats(site("x", 13, many), nullptr, test::englishNumbers()).rows.size(), 12u);
    EXPECT_EQ(formats(site("x", 13, many), nullptr, test::englishNumbers()).rows[0].name, "Ta");
    EXPECT_EQ(formats(site("x", 0), nullptr, test::englishNumbers()).none, "No page has structured data.");
    // An empty site's shares read "—".
    EXPECT_EQ(formats(site("x", 0), &other, test::englishNumbers()).rows[0].pair->youText, "\u2014");

    // Nine sections with medians from 100 to 900 words, one more than the list shows. The eight
    // kept are the first eight in the given order, not the deepest.
    for (int i = 0; i < 9; ++i) {
        ContentStrategy::Section section;
        section.path = "/s" + std::to_string(i);
        section.medianWords = 100 * (i + 1);
        own.sections.push_back(section);
    }
    ContentStrategy::Section deep;
    deep.path = "/deep";
    deep.medianWords = 1600;
    other.sections = {deep};
    const auto shown = depth(own, &other, test::englishNumbers());
    EXPECT_EQ(shown.rows.size(), 8u);
    // Both lists share the longest median of either site as their full width, here the 1,600 words
    // of /deep: 800 / 1600 = 0.5. Separate scales would make bars of the two sites misleading to
    // compare.
    EXPECT_DOUBLE_EQ(shown.rows[7].fraction, 0.5);
    EXPECT_EQ(shown.rows[7].value, "800 w");
    EXPECT_EQ(shown.rivalSite, "them.example");
    EXPECT_DOUBLE_EQ(shown.rivalRows[0].fraction, 1);
    EXPECT_EQ(shown.rivalRows[0].tone, StrategyTone::rival);
}

} // namespace
} // namespace talvix
