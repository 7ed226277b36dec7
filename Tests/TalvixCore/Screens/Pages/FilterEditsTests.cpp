/*
 * Exercises the edits behind the page filter as a user would make them, always on a PageFilter
 * held by the test. Rules are added, then addressed by id when a value, operator or field changes,
 * and the label functions are read after each step. The long tests are sequences: a later check
 * relies on the state that earlier calls left behind, so steps cannot be reordered. The last test
 * covers the counts shown beside the filter.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Pages/FilterEdits.h"

namespace talvix {
namespace {

using namespace FilterEdits;

TEST(FilterEditsTest, SectionsAndOperators)
{
    const auto& sections = fieldSections();
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].title, "Text");
    EXPECT_EQ(sections[0].fields.front(), Field::url);
    EXPECT_EQ(sections[0].fields.back(), Field::anchorIn);
    EXPECT_EQ(sections[1].fields.size(), 16u);
    EXPECT_EQ(sections[2].fields.size(), 11u);
    EXPECT_EQ(sections[3].fields, (std::vector<Field>{Field::issueType, Field::schemaType, Field::indexability}));
    // The operators on offer depend on the editor as well as the field. For a custom value the
    // strip starts with the two emptiness checks and leaves out the starts-with and ends-with
    // operators, while the builder offers all eight in another order. The order is part of the
    // expectation.
    const std::vector<std::tuple<Field, Editor, std::vector<Op>>> cases{
        {Field::indexability, Editor::strip, {Op::equals, Op::notEquals}},
        {Field::schemaType, Editor::builder, {Op::equals, Op::notEquals}},
        {Field::customValue, Editor::strip,
         {Op::isNotEmpty, Op::isEmpty, Op::equals, Op::notEquals, Op::contains, Op::notContains}},
        {Field::customValue, Editor::builder,
         {Op::contains, Op::notContains, Op::equals, Op::notEquals, Op::startsWith, Op::endsWith, Op::isEmpty,
          Op::isNotEmpty}},
        {Field::response, Editor::strip, {Op::gt, Op::gte, Op::lt, Op::lte, Op::eq, Op::neq, Op::between}},
        {Field::indexable, Editor::builder, {Op::yes, Op::no}},
    };
    for (const auto& [field, editor, expected] : cases)
        EXPECT_EQ(operators(field, editor), expected) << PageFilter::title(field);
}

TEST(FilterEditsTest, AddingTypingAndChoosing)
{
    PageFilter filter;
    EXPECT_EQ(addTitle(filter), "Add filter");
    addRule(filter);
    ASSERT_EQ(filter.rules.size(), 1u);
    // Adding another rule could move the vector's storage and leave this reference dangling, so no
    // rule may be added before its last use.
    Rule& rule = filter.rules[0];
    EXPECT_EQ(rule.field, Field::response);
    EXPECT_EQ(rule.op, Op::gt);
    EXPECT_FALSE(rule.isComplete());
    EXPECT_EQ(valueEditor(rule), ValueEditor::boxes);
    // A grey "0" would read as a value that is set.
    EXPECT_EQ(placeholder(rule.field), "number");
    EXPECT_EQ(pillToolTip(rule), "Add a value to apply this rule");
    EXPECT_EQ(addTitle(filter), "Add");
    // These are the letters o, not zeros: text that is no number leaves the rule incomplete.
    setValue(filter, rule.id, "8oo");
    EXPECT_FALSE(filter.rules[0].isComplete());
    setValue(filter, rule.id, "800");
    EXPECT_EQ(pillToolTip(filter.rules[0]), "Response time > 800 ms");
    // Between needs both bounds, so the rule that was complete with 800 becomes incomplete until
    // the upper value 1200 arrives.
    chooseOperator(filter, rule.id, Op::between);
    EXPECT_EQ(filter.rules[0].value, "800") << "a new operator keeps the values";
    EXPECT_FALSE(filter.rules[0].isComplete());
    setUpperValue(filter, rule.id, "1200");
    EXPECT_TRUE(filter.rules[0].isComplete());
    // A copy of the id is needed, because choosing a field gives the rule a new one and the old id
    // no longer finds it. Later calls therefore read the id from the filter again.
    const UUID before = filter.rules[0].id;
    chooseField(filter, before, Field::response);
    EXPECT_NE(filter.rules[0].id, before) << "the same field again still starts afresh";
    EXPECT_EQ(filter.rules[0].op, Op::gt);
    EXPECT_EQ(filter.rules[0].value, "");
    EXPECT_EQ(filter.rules[0].value2, "");
    chooseField(filter, filter.rules[0].id, Field::noindex);
    EXPECT_EQ(filter.rules[0].op, Op::yes);
    EXPECT_EQ(valueEditor(filter.rules[0]), ValueEditor::none);
    EXPECT_TRUE(filter.rules[0].isComplete()) << "a flag is complete at once";
    // From a flag to a field with a fixed set of choices: the operator changes with the field, and
    // the label asks for a choice until a value is set.
    chooseField(filter, filter.rules[0].id, Field::indexability);
    EXPECT_EQ(valueEditor(filter.rules[0]), ValueEditor::choice);
    EXPECT_EQ(choiceLabel(filter.rules[0]), "choose\u2026");
    setValue(filter, filter.rules[0].id, "Not 2xx");
    EXPECT_EQ(choiceLabel(filter.rules[0]), "\u201CNot 2xx\u201D");
    // Picking a custom rule sets field, name and operator in one step. The operator asks only
    // whether a value exists, so the rule is complete without an input. The field label shows the
    // chosen name, while the remove label keeps the general "Custom rule".
    chooseCustomRule(filter, filter.rules[0].id, "Price");
    EXPECT_EQ(filter.rules[0].field, Field::customValue);
    EXPECT_EQ(filter.rules[0].op, Op::isNotEmpty);
    EXPECT_EQ(fieldLabel(filter.rules[0]), "Price");
    EXPECT_TRUE(filter.rules[0].isComplete());
    EXPECT_EQ(valueEditor(filter.rules[0]), ValueEditor::none);
    EXPECT_EQ(removeLabel(filter.rules[0]), "Remove Custom rule filter");
    EXPECT_EQ(placeholder(Field::title), "text");
}

TEST(FilterEditsTest, RemovingClearingAndTheMatchSwitch)
{
    PageFilter filter;
    // Set before anything else so that the check after clearing can tell a kept mode from a lost
    // one.
    filter.matchAll = false;
    addRule(filter);
    EXPECT_FALSE(showsMatchMode(filter));
    addRule(filter);
    EXPECT_TRUE(showsMatchMode(filter)) << "two incomplete rules show it";
    // The copy carries the same id as the first rule, which gives the two editors something to
    // disagree on. The builder takes one of the three rules away and leaves two; with the copy
    // added again, the strip removes both twins at once and leaves only the second rule.
    Rule twin = filter.rules[0];
    filter.rules.push_back(twin);
    removeRule(filter, twin.id, Editor::builder);
    EXPECT_EQ(filter.rules.size(), 2u) << "the builder removes the first rule with the id";
    filter.rules.push_back(twin);
    removeRule(filter, twin.id, Editor::strip);
    EXPECT_EQ(filter.rules.size(), 1u) << "the strip removes every rule with the id";
    clearRules(filter);
    EXPECT_TRUE(filter.rules.empty());
    EXPECT_FALSE(filter.matchAll) << "clearing keeps the match mode";
    openBuilder(filter);
    ASSERT_EQ(filter.rules.size(), 1u) << "the builder opens on one rule";
    // Opening again must not add another rule when one is already there.
    openBuilder(filter);
    EXPECT_EQ(filter.rules.size(), 1u);
}

TEST(FilterEditsTest, Counts)
{
    PageFilter filter;
    EXPECT_EQ(stripCount(1, test::englishLocale()), "1 match");
    EXPECT_EQ(stripCount(0, test::englishLocale()), "0 matches");
    EXPECT_EQ(stripCount(1234, test::englishLocale()), "1,234 matches");
    // Without rules the number of matches is left out altogether, even though 1,234 is passed in.
    EXPECT_EQ(builderCount(filter, 1234, test::englishLocale()), "No rules yet");
    // A rule without its value filters nothing, and the count says so.
    addRule(filter);
    EXPECT_EQ(builderCount(filter, 1234, test::englishLocale()), "1 rule without a value isn\u2019t applied");
    // Once this rule has its value, the match count appears; the two added next have none and are
    // reported after it.
    setValue(filter, filter.rules[0].id, "1");
    EXPECT_EQ(builderCount(filter, 1, test::englishLocale()), "1 page matches");
    addRule(filter);
    addRule(filter);
    EXPECT_EQ(builderCount(filter, 1234, test::englishLocale()),
              "1,234 pages match \u00B7 2 rules without a value aren\u2019t applied");
    // Drops the two rules without values, so the note about them goes and only the count remains.
    filter.rules.resize(1);
    EXPECT_EQ(builderCount(filter, 0, test::englishLocale()), "0 pages match");
    EXPECT_EQ(builderCount(filter, 1234, test::englishLocale()), "1,234 pages match");
    EXPECT_EQ(indexabilityChoices().size(), 6u);
}

} // namespace
} // namespace talvix
