/*
 * Checks which stage ContentStrategy::stage gives a page from its address, title, first heading
 * and structured data types, and which rule it names as the reason. The rules form a priority
 * list, so many cases satisfy two of them at once and show which one wins. One parameterised test
 * body runs for every row of the table at the end. Moving a rule in the classifier can change the
 * stage of pages whose wording and address disagree.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;

struct StageCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string url;
    std::string title;
    std::string h1;
    std::vector<std::string> types;
    Stage stage;
    // The reason reported with the stage, compared word for word; empty when no rule matched.
    std::string rule;
};

// An address that triggers no rule by itself, as the last case shows, so title, heading or types
// decide.
const std::string neutral = "https://example.com/notes/item/";

class StageClassifierTest : public testing::TestWithParam<StageCase> {};

TEST_P(StageClassifierTest, FirstRuleThatHoldsDecides)
{
    const auto& given = GetParam();
    // The rule is checked along with the stage because two rules can lead to the same stage, and
    // the stage alone wouldn't reveal a swap.
    const auto [stage, rule] = ContentStrategy::stage(given.url, given.title, given.h1, given.types);
    EXPECT_EQ(stage, given.stage);
    EXPECT_EQ(rule, given.rule);
}

// A missing path or unreadable address wins over everything, then buying paths, buying types and
// comparing titles. A company path near the root beats learning words, but a deep one yields to
// them: /about/ with "How to reach us" is other, /about/team/berlin/ is learning. Path parts match
// whole and lowercased, so /Pricing/ fits and /pricing-plans doesn't, while types keep their case.
// Title phrases also match inside words, as guide does in guidelines, and across the join of title
// and heading. "Alpha compared: an alternative" reports alternative, so position in the title
// doesn't decide. "Top" needs a number after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, StageClassifierTest,
    testing::Values(
        StageCase{"unparsable", "not an address", "Apple vs Pear", "", {"Product"}, Stage::other, "home page"},
        StageCase{"bareHost", "https://example.com", "Pricing", "", {}, Stage::other, "home page"},
        StageCase{"root", "https://example.com/", "How to start", "", {}, Stage::other, "home page"},
        StageCase{"buyingPath",
                  "https://example.com/products/compare-plans",
                  "Alpha vs Beta",
                  "",
                  {},
                  Stage::buying,
                  "address: /products"},
        StageCase{"buyingPathLowered", "https://example.com/Pricing/", "", "", {}, Stage::buying, "address: /pricing"},
        StageCase{"buyingPathWhole", "https://example.com/pricing-plans", "", "", {}, Stage::unsorted, ""},
        StageCase{"buyingPathFile", "https://example.com/pricing.html", "", "", {}, Stage::unsorted, ""},
        StageCase{"buyingType",
                  neutral,
                  "Alpha vs Beta",
                  "",
                  {"Thing", "Offer", "Product"},
                  Stage::buying,
                  "structured data: Offer"},
        StageCase{"typesKeepCase", neutral, "", "", {"product"}, Stage::unsorted, ""},
        StageCase{"typeBeforeLearningPath",
                  "https://example.com/blog/",
                  "",
                  "",
                  {"Product"},
                  Stage::buying,
                  "structured data: Product"},
        StageCase{"comparingTitle", neutral, "Alpha vs. Beta", "", {}, Stage::comparing, "title: vs."},
        StageCase{"comparingTitleListOrder",
                  neutral,
                  "Alpha compared: an alternative",
                  "",
                  {},
                  Stage::comparing,
                  "title: alternative"},
        StageCase{"reviewed", neutral, "Alpha reviewed", "", {}, Stage::comparing, "title: reviewed"},
        StageCase{"barIsASpace", neutral, "Alpha|vs|Beta", "", {}, Stage::comparing, "title: vs"},
        StageCase{"topNumber", neutral, "Top 5 CRM tools", "", {}, Stage::comparing, "title: best / top"},
        StageCase{"best", neutral, "Best running shoes", "", {}, Stage::comparing, "title: best / top"},
        StageCase{"topWithoutNumber", neutral, "Top tools", "", {}, Stage::unsorted, ""},
        StageCase{"endsInBest", neutral, "Simply the best", "", {}, Stage::unsorted, ""},
        StageCase{"comparingPath",
                  "https://example.com/customers/alpha",
                  "",
                  "",
                  {},
                  Stage::comparing,
                  "address: /customers"},
        StageCase{
            "shallowCompany", "https://example.com/about/", "How to reach us", "", {}, Stage::other, "address: /about"},
        StageCase{"deepCompanyWording",
                  "https://example.com/about/team/berlin/",
                  "How to reach us",
                  "",
                  {},
                  Stage::learning,
                  "title: how to"},
        StageCase{"deepCompany",
                  "https://example.com/about/team/berlin/",
                  "Berlin office",
                  "",
                  {},
                  Stage::other,
                  "address: /about"},
        StageCase{"learningPhraseBeforeQuestion", neutral, "What is a CDN?", "", {}, Stage::learning, "title: what is"},
        StageCase{"question", neutral, "Is it worth it?", "", {}, Stage::learning, "title: a question"},
        StageCase{"questionHeading", neutral, "Pricing FAQ", "Can I cancel?", {}, Stage::learning, "title: a question"},
        StageCase{"phraseInsideWord", neutral, "Brand guidelines", "", {}, Stage::learning, "title: guide"},
        StageCase{"titleAndHeadingJoin", neutral, "Learn how", "to plant", {}, Stage::learning, "title: how to"},
        StageCase{"learningPath",
                  "https://example.com/Blog/How-To/",
                  "Spring notes",
                  "",
                  {},
                  Stage::learning,
                  "address: /blog"},
        StageCase{"learningType",
                  neutral,
                  "",
                  "",
                  {"WebPage", "TechArticle", "Article"},
                  Stage::learning,
                  "structured data: TechArticle"},
        StageCase{
            "companyAtAnyDepth", "https://example.com/x/y/careers/", "", "", {}, Stage::other, "address: /careers"},
        StageCase{"nothing", neutral, "Spring notes", "", {}, Stage::unsorted, ""}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvix
