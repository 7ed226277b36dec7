/*
 * Compares the SQL condition and the bound arguments that filterClause makes from a page filter,
 * letter for letter and without a database. The question marks are filled by position, so a
 * condition and its argument list are right only together. A filter with no usable rule must give
 * no clause at all.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// Keeps the rules in the order given; matchAll chooses between joining them with AND and with OR.
PageFilter filterOf(std::vector<PageFilter::Rule> rules, bool matchAll = true)
{
    PageFilter filter;
    filter.rules = std::move(rules);
    filter.matchAll = matchAll;
    return filter;
}

TEST(PageFilterSQL, ClausesOfSingleRules)
{
    PageFilter::Rule custom(Field::customValue, Op::startsWith, "ab");
    custom.customName = "Rule \"1\"";
    // A value is bound once for each place that uses it: endsWith needs "/x" for the length and
    // again for the comparison, and the custom rule binds its name before both. Response limits
    // are compared with duration times 1000, so 0.5 lies between 200 and 800. The indexability
    // rule picks a fixed condition and binds nothing.
    const std::vector<std::pair<PageFilter::Rule, SQLCondition>> cases = {
        {PageFilter::Rule(Field::title, Op::equals, "Home"), {"(lower(p.title)=lower(?))", {"Home"}}},
        {PageFilter::Rule(Field::title, Op::isEmpty, ""), {"(trim(p.title)='')", {}}},
        {PageFilter::Rule(Field::url, Op::endsWith, "/x"),
         {"(substr(lower(p.url),-length(?))=lower(?))", {"/x", "/x"}}},
        {PageFilter::Rule(Field::response, Op::between, "200", "800"),
         {"((p.duration*1000) BETWEEN CAST(? AS REAL) AND CAST(? AS REAL))", {"200", "800"}}},
        {PageFilter::Rule(Field::indexable, Op::no, ""), {"(NOT (p.indexable=1))", {}}},
        {PageFilter::Rule(Field::issueType, Op::notEquals, "Missing H1"),
         {"(NOT EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND i.type=?))",
          {"Missing H1"}}},
        {PageFilter::Rule(Field::indexability, Op::equals, "Blocked by robots.txt"), {"((p.state='blocked'))", {}}},
        {custom,
         {"(substr(lower(COALESCE((SELECT c.value FROM json_each(json_extract(r.data,'$.extras.custom')) c WHERE "
          "c.key=?),'')),1,length(?))=lower(?))",
          {"Rule \"1\"", "ab", "ab"}}},
    };
    for (const auto& [rule, expected] : cases)
        EXPECT_EQ(filterClause(filterOf({rule})), expected) << expected.condition;
}

TEST(PageFilterSQL, InactiveAndUnknownRulesGiveNoClause)
{
    EXPECT_EQ(filterClause(PageFilter()), std::nullopt);
    // Three ways for a rule to drop out: a number that isn't one, a range without its upper end,
    // and an unknown choice. With none left the result is nullopt, not an empty pair of brackets.
    EXPECT_EQ(filterClause(filterOf({PageFilter::Rule(Field::status, Op::gt, "abc"),
                                     PageFilter::Rule(Field::response, Op::between, "1", ""),
                                     PageFilter::Rule(Field::indexability, Op::equals, "Whatever")})),
              std::nullopt);
}

TEST(PageFilterSQL, AnyOfJoinsWithOrInOrder)
{
    const auto clause = filterClause(filterOf(
        {PageFilter::Rule(Field::title, Op::contains, "a"), PageFilter::Rule(Field::depth, Op::lt, "3")}, false));
    ASSERT_TRUE(clause);
    EXPECT_EQ(clause->condition, "(p.title LIKE ? ESCAPE '\\' OR p.depth<CAST(? AS REAL))");
    EXPECT_EQ(clause->arguments, (std::vector<std::string>{"%a%", "3"}));
}

// The title test comes second in the filter but first in the SQL, ahead of the one that has to
// read the JSON record. Its argument must move with it, or "1000" would be bound to the title.
TEST(PageFilterSQL, ColumnTestsComeBeforeRecordReadsWithTheirArguments)
{
    const auto clause = filterClause(filterOf(
        {PageFilter::Rule(Field::words, Op::gt, "1000"), PageFilter::Rule(Field::title, Op::contains, "blog")}));
    ASSERT_TRUE(clause);
    EXPECT_EQ(clause->condition,
              "(p.title LIKE ? ESCAPE '\\' AND COALESCE(json_extract(r.data,'$.wordCount'),0)>CAST(? AS REAL))");
    EXPECT_EQ(clause->arguments, (std::vector<std::string>{"%blog%", "1000"}));
}

} // namespace
} // namespace talvix
