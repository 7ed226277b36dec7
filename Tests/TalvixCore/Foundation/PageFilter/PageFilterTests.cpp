/*
 * Pins down how PageFilter describes, checks and stores the rules by which pages are filtered. The
 * tests go from the fixed lists of fields, operators and kinds to what a single Rule derives from
 * them (default operator, completeness, summary), and end with the JSON form of a whole filter.
 * Ids, titles and operator lists are written out literally, so a change to any text or list
 * checked here has to be made in both places. The tests share no state, and customRule is their
 * one helper.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;
using Kind = PageFilter::Kind;
using Rule = PageFilter::Rule;

// Sets the name after construction, since the constructor is given just field, operator and value.
// That name takes the place of the field title in summary(), and isComplete() looks at it too.
Rule customRule(std::string name, Op op, std::string value)
{
    Rule rule(Field::customValue, op, std::move(value));
    rule.customName = std::move(name);
    return rule;
}

TEST(PageFilterTest, FieldsKnowTheirGroupKindUnitAndDefaultOperator)
{
    const auto fields = allCases<Field>();
    // Stops the test on a wrong count, so front() and back() are never called on an empty list.
    // Together the three checks catch an added field and a change at either end of the order.
    ASSERT_EQ(fields.size(), 38u);
    EXPECT_EQ(fields.front(), Field::url);
    EXPECT_EQ(fields.back(), Field::customValue);

    struct Case {
        Field field;
        std::string_view id, title, group, unit;
        Kind kind;
        Op firstOp;
    };
    // Covers each of the four kinds at least once. Group and kind are separate things: customValue
    // is of kind text, yet it stands in a group of its own.
    const Case cases[] = {
        {Field::url, "url", "URL", "Text", "", Kind::text, Op::contains},
        {Field::anchorIn, "anchorIn", "Linked with anchor text", "Text", "", Kind::text, Op::contains},
        {Field::response, "response", "Response time", "Numbers", "ms", Kind::number, Op::gt},
        {Field::size, "size", "HTML size", "Numbers", "KB", Kind::number, Op::gt},
        {Field::titlePixels, "titlePixels", "Title width", "Numbers", "px", Kind::number, Op::gt},
        {Field::textRatio, "textRatio", "Text to HTML", "Numbers", "%", Kind::number, Op::gt},
        {Field::schemaCount, "schemaCount", "Structured data types", "Numbers", "", Kind::number, Op::gt},
        {Field::canonicalised, "canonicalised", "Canonicalised elsewhere", "Yes or no", "", Kind::flag, Op::yes},
        {Field::httpsPage, "httpsPage", "Served over HTTPS", "Yes or no", "", Kind::flag, Op::yes},
        {Field::issueType, "issueType", "Has issue", "Lists", "", Kind::choice, Op::equals},
        {Field::indexability, "indexability", "Indexability", "Lists", "", Kind::choice, Op::equals},
        {Field::customValue, "customValue", "Custom rule", "Custom", "", Kind::text, Op::contains},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(toString(test.field), test.id);
        EXPECT_EQ(PageFilter::title(test.field), test.title);
        EXPECT_EQ(PageFilter::group(test.field), test.group) << test.id;
        EXPECT_EQ(PageFilter::unit(test.field), test.unit) << test.id;
        EXPECT_EQ(PageFilter::kind(test.field), test.kind) << test.id;
        // Without an operator the rule takes one that suits its field's kind: contains for text,
        // gt for numbers, yes for flags and equals for choices.
        EXPECT_EQ(Rule(test.field, std::nullopt, "").op, test.firstOp) << test.id;
    }
}

TEST(PageFilterTest, OperatorsAndKinds)
{
    EXPECT_EQ(allCases<Op>().size(), 17u);
    EXPECT_EQ(PageFilter::title(Op::notContains), "doesn\u2019t contain");
    EXPECT_EQ(PageFilter::title(Op::isNotEmpty), "isn\u2019t empty");
    EXPECT_EQ(PageFilter::title(Op::gte), "\u2265");
    EXPECT_EQ(PageFilter::title(Op::neq), "\u2260");
    EXPECT_EQ(PageFilter::title(Op::yes), "is yes");
    for (const auto op : allCases<Op>()) {
        // Four operators stand on their own. The loop runs over all the operators, so a new one is
        // expected to need a value until it is listed here.
        const bool valueless = op == Op::isEmpty || op == Op::isNotEmpty || op == Op::yes || op == Op::no;
        EXPECT_EQ(PageFilter::needsValue(op), !valueless) << toString(op);
    }
    const auto textOps = PageFilter::ops(Kind::text);
    // Copied into a vector so that the whole list is compared, order included. The first entry
    // matters most, as contains is also the operator a text field starts with.
    EXPECT_EQ(std::vector<Op>(textOps.begin(), textOps.end()),
              (std::vector<Op>{Op::contains, Op::notContains, Op::equals, Op::notEquals, Op::startsWith, Op::endsWith,
                               Op::isEmpty, Op::isNotEmpty}));
    EXPECT_EQ(PageFilter::ops(Kind::number).size(), 7u);
    EXPECT_EQ(PageFilter::ops(Kind::number).back(), Op::between);
    EXPECT_EQ(PageFilter::ops(Kind::choice).size(), 2u);
    EXPECT_EQ(PageFilter::ops(Kind::flag).front(), Op::yes);
}

TEST(PageFilterTest, Completeness)
{
    struct Case {
        Rule rule;
        bool complete;
    };
    // A rule is complete when its operator needs no value, or when the value is there and, for a
    // number field, reads as a finite number. So "-.5e2" (that is, -50) passes, while "abc", "inf"
    // and " 5" with its leading space do not. With between, the second bound must be filled in as
    // well, and a custom rule with an empty name stays incomplete even though it has a value.
    const Case cases[] = {
        {Rule(Field::title, Op::equals, "Home"), true},
        {Rule(Field::title, Op::equals, ""), false},
        {Rule(Field::title, Op::isEmpty, ""), true},
        {Rule(Field::issueType, Op::equals, ""), false},
        {Rule(Field::indexable, Op::no, ""), true},
        {Rule(Field::status, Op::gt, "399"), true},
        {Rule(Field::response, Op::lt, "0.5"), true},
        {Rule(Field::response, Op::lt, "-.5e2"), true},
        {Rule(Field::status, Op::gt, "abc"), false},
        {Rule(Field::status, Op::gt, ""), false},
        {Rule(Field::status, Op::gt, " 5"), false},
        {Rule(Field::status, Op::gt, "inf"), false},
        {Rule(Field::response, Op::between, "200", ""), false},
        {Rule(Field::response, Op::between, "200", "800"), true},
        {customRule("", Op::contains, "x"), false},
        {customRule("Analytics", Op::contains, ""), false},
        {customRule("Analytics", Op::isEmpty, ""), true},
        {customRule("Analytics", Op::equals, "yes"), true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.rule.isComplete(), test.complete) << test.rule.summary();

    PageFilter filter;
    // The status rule is incomplete because "x" is no number. active() leaves it out and keeps the
    // order of the others, so title moves up to position 0 and depth to 1.
    filter.rules = {Rule(Field::status, Op::gt, "x"), Rule(Field::title, Op::contains, "a"),
                    Rule(Field::depth, Op::eq, "2")};
    const auto active = filter.active();
    // Must end the test on a wrong size, because the indexing below has no bounds check.
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].field, Field::title);
    EXPECT_EQ(active[1].field, Field::depth);
    EXPECT_TRUE(PageFilter().active().empty());
}

TEST(PageFilterTest, Summaries)
{
    // For numbers the value stands bare and the unit, where the field has one, follows it once:
    // the two bounds 200 and 800 are joined by an en dash before a single "ms".
    EXPECT_EQ(Rule(Field::response, Op::between, "200", "800").summary(), "Response time between 200\u2013800 ms");
    EXPECT_EQ(Rule(Field::status, Op::gte, "400").summary(), "Status code \u2265 400");
    // Text and list values are set in curly quotes, which number values are not.
    EXPECT_EQ(Rule(Field::title, Op::contains, "Home").summary(), "Title contains \u201CHome\u201D");
    // An operator that needs no value hides whatever the rule still holds, so "ignored" stays out
    // of the text.
    EXPECT_EQ(Rule(Field::title, Op::isEmpty, "ignored").summary(), "Title is empty");
    EXPECT_EQ(Rule(Field::indexable, Op::no, "").summary(), "Potentially indexable is no");
    EXPECT_EQ(Rule(Field::issueType, Op::notEquals, "Redirect").summary(), "Has issue isn\u2019t \u201CRedirect\u201D");
    EXPECT_EQ(customRule("Analytics", Op::equals, "yes").summary(), "Analytics is \u201Cyes\u201D");
    EXPECT_EQ(customRule("Analytics", Op::isNotEmpty, "").summary(), "Analytics isn\u2019t empty");
}

TEST(PageFilterTest, JsonRoundTripAndTolerantRules)
{
    PageFilter filter;
    filter.matchAll = false;
    filter.rules = {Rule(Field::response, Op::between, "200", "800"), customRule("Analytics", Op::equals, "yes")};
    const json::Json encoded = filter;
    // Counts the keys of one stored rule, so a key added to or dropped from the format is noticed
    // even when the round trip below still succeeds.
    EXPECT_EQ(encoded.at("rules").at(0).size(), 6u);
    EXPECT_EQ(encoded.at("rules").at(0).at("field"), "response");
    EXPECT_EQ(encoded.at("rules").at(0).at("op"), "between");
    const auto decoded = json::decodeText<PageFilter>(json::encodeText(filter));
    EXPECT_EQ(decoded, filter);
    // Equal filters must have equal hashes, or a hashed container would not find a filter again
    // after it has been through JSON.
    EXPECT_EQ(std::hash<PageFilter>{}(decoded), std::hash<PageFilter>{}(filter));

    // A rule may come without id and value. The value then reads as empty, and the id is something
    // other than a default UUID.
    const auto sparse = json::decodeText<PageFilter>(R"({"rules":[{"field":"title","op":"isEmpty"}],"matchAll":true})");
    ASSERT_EQ(sparse.rules.size(), 1u);
    EXPECT_EQ(sparse.rules[0].value, "");
    EXPECT_NE(sparse.rules[0].id, UUID());

    // Keys may be missing in places, but wrong content is refused: an unknown operator or field, a
    // number as value, a malformed id. The rule's field and the filter's own rules and matchAll
    // are required. One bad rule makes the whole filter throw; it is not skipped.
    for (const char* bad : {
             R"({"rules":[{"field":"title","op":"resembles"}],"matchAll":true})",
             R"({"rules":[{"field":"colour","op":"equals"}],"matchAll":true})",
             R"({"rules":[{"op":"equals"}],"matchAll":true})",
             R"({"rules":[{"field":"title","op":"equals","value":3}],"matchAll":true})",
             R"({"rules":[{"id":"nope","field":"title","op":"equals"}],"matchAll":true})",
             R"({"rules":[]})",
             R"({"matchAll":true})",
         }) {
        EXPECT_THROW(json::decodeText<PageFilter>(bad), json::DecodingError) << bad;
    }
}

} // namespace
} // namespace talvix
