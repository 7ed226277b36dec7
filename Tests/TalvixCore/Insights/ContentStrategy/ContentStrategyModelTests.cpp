/*
 * Checks the figures and rules of the ContentStrategy model itself: stage shares, identities,
 * counts, medians, equality and sort order. The models are filled by hand through withStages or
 * direct assignment, so no address or title has to be classified first. Ties and equality lean on
 * the text comparison tested last, where composed and decomposed accents are the same text. A
 * change to textorder can therefore also move the results of counted, topic order and model
 * equality.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;
using Source = ContentStrategy::Topic::Source;
using test::page;

// Gives page n the address ending in n, so positions in the stage list are also the indexes that
// pagesIn returns.
ContentStrategy withStages(const std::vector<Stage>& stages)
{
    ContentStrategy strategy("example.com", test::strategyNow);
    for (std::size_t index = 0; index < stages.size(); ++index) {
        auto made = page("https://example.com/" + std::to_string(index));
        made.stage = stages[index];
        strategy.pages.push_back(made);
    }
    return strategy;
}

TEST(ContentStrategyModelTest, EmptyModelHasNoFigures)
{
    const ContentStrategy empty;
    EXPECT_EQ(empty.funnelPages(), 0);
    for (const auto stage : allCases<Stage>()) {
        // The funnel is empty here, so share has to answer zero rather than divide by zero.
        EXPECT_EQ(empty.share(stage), 0);
        EXPECT_TRUE(empty.pagesIn(stage).empty());
        EXPECT_EQ(empty.leadingOn(stage), (ContentStrategy::Leading{0, 0}));
    }
    EXPECT_TRUE(empty.deadEnds().empty());
    EXPECT_TRUE(empty.schemaTypes().empty());
    EXPECT_EQ(empty.totalWords(), 0);
    EXPECT_EQ(empty.questionCount(), 0);
    EXPECT_FALSE(empty.previousCrawl);
    // A default model takes the current time as its date; five seconds allow for a slow run.
    EXPECT_LE(std::abs(empty.asOf.secondsSince(Date::now())), 5);
}

TEST(ContentStrategyModelTest, StagesAndSourcesCarryTheirTexts)
{
    struct Case {
        Stage stage;
        const char* raw;
        // Position in the funnel; empty for the two stages outside it, whose short names are empty
        // too.
        std::optional<int> step;
        const char* shortName;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {Stage::learning, "Learning", 0, "ToFu", "guides, how-tos, articles"},
        {Stage::comparing, "Comparing", 1, "MoFu", "comparisons, reviews, case studies"},
        {Stage::buying, "Buying", 2, "BoFu", "pricing, products, demos"},
        {Stage::other, "Other", std::nullopt, "", "home, company, help and legal"},
        {Stage::unsorted, "Unsorted", std::nullopt, "", "no rule matched"},
    };
    // Ends the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(allCases<Stage>().size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const auto& expected = cases[index];
        SCOPED_TRACE(expected.raw);
        // The order of allCases is part of the contract, not just its contents.
        EXPECT_EQ(allCases<Stage>()[index], expected.stage);
        EXPECT_EQ(toString(expected.stage), expected.raw);
        EXPECT_EQ(fromString<Stage>(expected.raw), expected.stage);
        EXPECT_EQ(stages::step(expected.stage), expected.step);
        EXPECT_EQ(stages::shortName(expected.stage), expected.shortName);
        EXPECT_EQ(stages::detail(expected.stage), expected.detail);
    }
    // Reading is case-sensitive: "Learning" is a stage, "learning" is not.
    EXPECT_EQ(fromString<Stage>("learning"), std::nullopt);
    EXPECT_EQ(stages::funnel, (std::array{Stage::learning, Stage::comparing, Stage::buying}));
    EXPECT_EQ((std::vector<std::string>{toString(Source::folder), toString(Source::category),
                                        toString(Source::breadcrumb), toString(Source::phrase)}),
              (std::vector<std::string>{"Folder", "Category page", "Breadcrumb", "Titles and headings"}));
    EXPECT_EQ(fromString<Source>("folder"), std::nullopt);
}

TEST(ContentStrategyModelTest, IdentitiesJoinTheirPartsWithACode)
{
    const auto made = test::topic("seo tip", 1, 0, Source::folder);
    // The source's text comes first, so equal keys from different sources keep distinct
    // identities. The \x01 between the parts keeps them apart.
    EXPECT_EQ(made.id(), std::string("Folder\x01seo tip"));
    ContentStrategy::Template shape{"/blog/*", "{x} review", {}, 0};
    EXPECT_EQ(shape.id(), std::string("/blog/*\x01{x} review"));
    const ContentGaps::TopicGap gap{made, 0, {}};
    // A topic gap reuses its topic's identity; a question gap joins question and address with
    // nothing between.
    EXPECT_EQ(gap.id(), made.id());
    EXPECT_EQ((ContentGaps::QuestionGap{"Why?", "https://a.test/"}).id(), "Why?https://a.test/");
}

TEST(ContentStrategyModelTest, CountedAndMedian)
{
    using Counts = std::vector<ContentStrategy::Count>;
    // Highest count first, ties by text: a and c both occur once, so a comes before c whatever the
    // input order.
    EXPECT_EQ(ContentStrategy::counted({"b", "a", "b", "c"}), (Counts{{"b", 2}, {"a", 1}, {"c", 1}}));
    EXPECT_EQ(ContentStrategy::counted({"b", "a", "b", "c", "a"}), (Counts{{"a", 2}, {"b", 2}, {"c", 1}}));
    // The two spellings of e-acute merge into one count of 2.
    EXPECT_EQ(ContentStrategy::counted({"\x65\xcc\x81", "\xc3\xa9"}), (Counts{{"\x65\xcc\x81", 2}}));
    EXPECT_TRUE(ContentStrategy::counted({}).empty());
    // An even number of values takes the upper middle without averaging: 1, 4, 7, 10 gives 7.
    // Input may be unsorted, and an empty list gives 0.
    const std::vector<std::pair<std::vector<std::int64_t>, std::int64_t>> medians = {
        {{7, 1, 4, 10}, 7}, {{4, 1, 3, 2}, 3}, {{3, 1, 2}, 2}, {{5}, 5}, {{}, 0}};
    for (const auto& [values, expected] : medians)
        EXPECT_EQ(ContentStrategy::median(values), expected);
}

TEST(ContentStrategyModelTest, FunnelSharesLeadsAndDeadEnds)
{
    std::vector<Stage> stages(3, Stage::learning);
    stages.push_back(Stage::comparing);
    stages.insert(stages.end(), 4, Stage::buying);
    auto strategy = withStages(stages);
    EXPECT_EQ(strategy.funnelPages(), 8);
    // Four buying pages out of eight in the funnel.
    EXPECT_DOUBLE_EQ(strategy.share(Stage::buying), 0.5);
    stages.insert(stages.end(), 10, Stage::unsorted);
    strategy = withStages(stages);
    EXPECT_EQ(strategy.funnelPages(), 8);
    EXPECT_DOUBLE_EQ(strategy.share(Stage::buying), 0.5);
    // The divisor is still the eight funnel pages, so a stage outside the funnel can have a share
    // above 1, here 1.25.
    EXPECT_DOUBLE_EQ(strategy.share(Stage::unsorted), 10.0 / 8.0);
    EXPECT_EQ(strategy.pagesIn(Stage::comparing), (std::vector<std::size_t>{3}));

    auto single = withStages({Stage::learning, Stage::buying, Stage::buying});
    single.pages[0].leadsOn = true;
    // The two buying pages lead nowhere but aren't dead ends, because no later stage exists. The
    // learning page leads on.
    EXPECT_TRUE(single.deadEnds().empty());
    EXPECT_EQ(single.leadingOn(Stage::learning), (ContentStrategy::Leading{1, 1}));
    // The pair holds the pages that lead on, then all pages of the stage.
    EXPECT_EQ(single.leadingOn(Stage::buying), (ContentStrategy::Leading{0, 2}));
}

TEST(ContentStrategyModelTest, SchemaTypesCountEveryOccurrence)
{
    ContentStrategy strategy("example.com", test::strategyNow);
    strategy.pages = {page("https://example.com/a"), page("https://example.com/b")};
    // Article is listed twice on one page and counts twice, which ties it with FAQPage, found on
    // both pages; the name then decides.
    strategy.pages[0].schemaTypes = {"Article", "Article", "FAQPage"};
    strategy.pages[1].schemaTypes = {"FAQPage", "BreadcrumbList"};
    EXPECT_EQ(strategy.schemaTypes(),
              (std::vector<ContentStrategy::Count>{{"Article", 2}, {"FAQPage", 2}, {"BreadcrumbList", 1}}));
}

TEST(ContentStrategyModelTest, EqualityLooksAtSiteDatePagesAndTopicsOnly)
{
    auto base = withStages({Stage::learning, Stage::buying});
    base.topics = {test::topic("a", 2, 10, Source::folder), test::topic("b", 1, 5, Source::phrase)};
    auto other = base;
    // These lists and flags take no part in equality, so two models that differ just here compare
    // equal.
    other.sections.push_back({"/blog", {0}, 1, 1, 1, 0, 0, std::nullopt});
    other.templates.push_back({"/blog/*", "{x} review", {0}, 1});
    other.authors.push_back({"Ann", 1, 0, std::nullopt, {}});
    other.datedPages = 7;
    other.sitemapDatesIgnored = true;
    other.previousCrawl = test::strategyNow;
    EXPECT_EQ(base, other);

    auto led = base;
    // Page details do take part, as do the order of topics and the link score.
    led.pages[0].leadsOn = true;
    EXPECT_NE(base, led);
    auto reordered = base;
    std::swap(reordered.topics[0], reordered.topics[1]);
    EXPECT_NE(base, reordered);
    auto scored = base;
    scored.pages[1].linkScore = 0;
    EXPECT_NE(base, scored);
    // Canonically equivalent texts are equal: a precomposed e-acute and e with a combining accent.
    auto composed = base;
    auto decomposed = base;
    composed.pages[0].title = "Caf\xc3\xa9";
    decomposed.pages[0].title = "Cafe\xcc\x81";
    EXPECT_EQ(composed, decomposed);
}

TEST(ContentStrategyModelTest, TopicOrderIsPagesThenWordsThenId)
{
    // The last tie goes to the id, which starts with the source's text: Breadcrumb, Folder, then
    // Titles and headings. That puts cherry before banana before apple, the reverse of their keys.
    std::vector<ContentStrategy::Topic> topics = {
        test::topic("apple", 4, 900, Source::phrase),      test::topic("banana", 4, 900, Source::folder),
        test::topic("cherry", 4, 900, Source::breadcrumb), test::topic("few", 5, 200, Source::phrase),
        test::topic("more", 5, 300, Source::phrase),       test::topic("most", 6, 10, Source::phrase)};
    std::stable_sort(topics.begin(), topics.end(), ContentStrategy::Topic::before);
    std::vector<std::string> keys;
    for (const auto& made : topics)
        keys.push_back(made.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"most", "more", "few", "cherry", "banana", "apple"}));
}

TEST(TextOrderTest, ComposedScalarOrderWithoutCaseOrLocale)
{
    // Comparison goes by code point after composing: B (0x42) precedes a (0x61), and \x01 precedes
    // the slash. An f with an accent has no composed form and stays at f, below e-acute at U+00E9;
    // uncomposed, e-acute would start with e and come first.
    const std::vector<std::pair<std::string, std::string>> ascending = {
        {"B", "a"},        {"10", "9"}, {"blog", "blog/a"}, {"/blog/*\x01z", "/blog/*/*"}, {"f\xcc\x81", "\xc3\xa9"},
        {"z", "\xc3\xa9"}, {"", "a"},
    };
    for (const auto& [first, second] : ascending) {
        SCOPED_TRACE(first + " < " + second);
        EXPECT_TRUE(textorder::less(first, second));
        // Both directions are checked, since a strict order must not hold both ways and sorting
        // depends on that.
        EXPECT_FALSE(textorder::less(second, first));
        EXPECT_FALSE(textorder::equal(first, second));
    }
    EXPECT_TRUE(textorder::equal("Cafe\xcc\x81", "Caf\xc3\xa9"));
    EXPECT_FALSE(textorder::less("Cafe\xcc\x81", "Caf\xc3\xa9"));
    EXPECT_EQ(textorder::composed("Cafe\xcc\x81"), "Caf\xc3\xa9");
}

} // namespace
} // namespace talvix
