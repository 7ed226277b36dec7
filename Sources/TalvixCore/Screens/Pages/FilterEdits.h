#pragma once

#include <cstdint>
#include <locale>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Foundation/Records/CustomRule.h"

namespace talvix {

// What the two editors of a rule filter (the pages browser's inline filter strip and the
// row-based filter builder) offer and how each of their controls changes the filter. Every edit
// writes the filter at once; a rule stays in the filter while it is incomplete.
namespace FilterEdits {

using Field = PageFilter::Field;
using Op = PageFilter::Op;
using Rule = PageFilter::Rule;

enum class Editor { strip, builder };

// The field menu's sections, in order: "Text", "Numbers", "Yes or no", "Lists", each with its
// fields in declaration order. The custom field has no section: the strip reaches it through
// the crawl's custom rule names, the builder not at all.
struct Section {
    std::string_view title;
    std::vector<Field> fields;
};
const std::vector<Section>& fieldSections();

// Issue type, structured data type and indexability: their value is picked from a list.
bool isListField(Field field);
// The operators offered for a field: "is" and "isn’t" for the list fields; for the custom field of
// a rule that answers yes or no (`answersYesOrNo`) "is yes" and "is no", else the strip offers
// "isn’t empty" first and the builder the text operators; otherwise its kind's.
std::vector<Op> operators(Field field, Editor editor, bool yesOrNo = false);
// A contains or lacks rule answers each page "yes" or "no", as the inspector shows it; an extract
// rule gives the text it found.
bool answersYesOrNo(const CustomRule& rule);
// The six indexability choices, which the store turns into conditions.
const std::vector<std::string>& indexabilityChoices();

// How a rule's value is edited: picked from a list, typed into one box (two for "between"), or
// not at all (flags, "is empty", "isn’t empty").
enum class ValueEditor { choice, boxes, none };
ValueEditor valueEditor(const Rule& rule);
// The value box's placeholder: "number" for number fields, "text" otherwise.
std::string placeholder(Field field);

// ---- Edits ----
// A new incomplete "Response time >" rule at the end.
void addRule(PageFilter& filter);
// The strip removes every rule with the id, the builder the first one.
void removeRule(PageFilter& filter, const UUID& id, Editor editor);
// Every rule goes; the match mode stays.
void clearRules(PageFilter& filter);
// The rule becomes a fresh rule of `field`: new id, the kind's first operator, empty values,
// also when `field` is the rule's own.
void chooseField(PageFilter& filter, const UUID& id, Field field);
// The rule becomes a fresh "isn’t empty" test of the custom rule `name`.
// The rule starts as "is yes" for a rule that answers yes or no, as "isn’t empty" otherwise.
void chooseCustomRule(PageFilter& filter, const UUID& id, const std::string& name, bool yesOrNo = false);
// Only the operator changes; the values stay.
void chooseOperator(PageFilter& filter, const UUID& id, Op op);
void setValue(PageFilter& filter, const UUID& id, std::string value);
void setUpperValue(PageFilter& filter, const UUID& id, std::string value);
// The builder never opens on an empty list: it starts one "Response time >" rule.
void openBuilder(PageFilter& filter);

// ---- Texts ----
// The custom rule's name for a custom rule, else the field's title.
std::string fieldLabel(const Rule& rule);
// The strip's "choose…" or “value”; the builder's first item reads "Choose…".
std::string choiceLabel(const Rule& rule);
// The rule's summary when complete, else "Add a value to apply this rule".
std::string pillToolTip(const Rule& rule);
// "Add filter" before the first rule, then "Add".
std::string addTitle(const PageFilter& filter);
// "Remove Response time filter".
std::string removeLabel(const Rule& rule);
// The match switch shows from two rules on, complete or not.
bool showsMatchMode(const PageFilter& filter);
// The strip's "1 match", "1,234 matches".
std::string stripCount(std::int64_t matching, const std::locale& locale);
// The builder's "1 page matches", "0 pages match", or "No rules yet" without a rule; rules without
// their value are counted as not applied ("1 rule without a value isn’t applied").
std::string builderCount(const PageFilter& filter, std::int64_t matching, const std::locale& locale);

} // namespace FilterEdits

} // namespace talvix
