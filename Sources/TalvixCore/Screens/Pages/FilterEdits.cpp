/*
 * Supplies the choices and labels for two rule editors and applies their edits straight to a
 * PageFilter. Edits to a single rule name it by id, and an id that matches nothing leaves the
 * filter as it was. Nothing is kept between calls except two constant lists, so the texts follow
 * from the filter or rule passed in.
 */
#include "TalvixCore/Screens/Pages/FilterEdits.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix::FilterEdits {

namespace {

// Gives the first rule with the id, or null. The pointer leads into `filter.rules`, so it must not
// be used after a rule is added or removed.
Rule* find(PageFilter& filter, const UUID& id)
{
    const auto found = std::find_if(filter.rules.begin(), filter.rules.end(), [&](const Rule& rule) { return rule.id == id; });
    return found == filter.rules.end() ? nullptr : &*found;
}

} // namespace

const std::vector<Section>& fieldSections()
{
    static const std::vector<Section> sections = [] {
        std::vector<Section> built;
        for (const std::string_view title : {"Text", "Numbers", "Yes or no", "Lists"}) {
            Section section{title, {}};
            // Fields are placed by comparing their group's name with the titles above, so the two
            // spellings must agree: a field whose group equals none of them appears in no section.
            for (const auto& [field, name] : EnumTexts<Field>::entries)
                if (PageFilter::group(field) == title) section.fields.push_back(field);
            built.push_back(std::move(section));
        }
        return built;
    }();
    return sections;
}

bool isListField(Field field)
{
    return field == Field::issueType || field == Field::schemaType || field == Field::indexability;
}

std::vector<Op> operators(Field field, Editor editor, bool yesOrNo)
{
    // The order matters: list fields and the custom field's special cases are settled before the
    // general answer by kind, which the builder's custom field still reaches when it doesn't
    // answer yes or no.
    if (isListField(field)) return {Op::equals, Op::notEquals};
    if (field == Field::customValue && yesOrNo) return {Op::yes, Op::no};
    if (field == Field::customValue && editor == Editor::strip)
        return {Op::isNotEmpty, Op::isEmpty, Op::equals, Op::notEquals, Op::contains, Op::notContains};
    const auto ops = PageFilter::ops(PageFilter::kind(field));
    return {ops.begin(), ops.end()};
}

const std::vector<std::string>& indexabilityChoices()
{
    static const std::vector<std::string> choices{"Potentially indexable", "noindex", "Canonicalised elsewhere",
                                                  "Not 2xx", "Blocked by robots.txt", "Not fetched"};
    return choices;
}

ValueEditor valueEditor(const Rule& rule)
{
    // Asked before the operator, so a list field gets its picker whatever operator the rule holds.
    if (isListField(rule.field)) return ValueEditor::choice;
    return PageFilter::needsValue(rule.op) ? ValueEditor::boxes : ValueEditor::none;
}

std::string placeholder(Field field)
{
    // A "0" in grey reads as a value that is set; a word reads as one still to be typed.
    return PageFilter::group(field) == "Numbers" ? "number" : "text";
}

void addRule(PageFilter& filter)
{
    filter.rules.emplace_back(Field::response, Op::gt, "");
}

void removeRule(PageFilter& filter, const UUID& id, Editor editor)
{
    if (editor == Editor::strip) {
        std::erase_if(filter.rules, [&](const Rule& rule) { return rule.id == id; });
        return;
    }
    // Subtracting the start of the storage from the pointer gives the rule's index, which is
    // turned back into the iterator `erase` needs.
    if (Rule* rule = find(filter, id)) filter.rules.erase(filter.rules.begin() + (rule - filter.rules.data()));
}

void clearRules(PageFilter& filter)
{
    filter.rules.clear();
}

void chooseField(PageFilter& filter, const UUID& id, Field field)
{
    // The whole rule is replaced in place, so it keeps its position in the list while the old
    // operator and values go.
    if (Rule* rule = find(filter, id)) *rule = Rule(field, std::nullopt, "");
}

bool answersYesOrNo(const CustomRule& rule)
{
    return rule.kind != CustomRule::Kind::extract;
}

void chooseCustomRule(PageFilter& filter, const UUID& id, const std::string& name, bool yesOrNo)
{
    Rule* rule = find(filter, id);
    if (!rule) return;
    Rule custom(Field::customValue, yesOrNo ? Op::yes : Op::isNotEmpty, "");
    custom.customName = name;
    *rule = std::move(custom);
}

void chooseOperator(PageFilter& filter, const UUID& id, Op op)
{
    if (Rule* rule = find(filter, id)) rule->op = op;
}

void setValue(PageFilter& filter, const UUID& id, std::string value)
{
    if (Rule* rule = find(filter, id)) rule->value = std::move(value);
}

void setUpperValue(PageFilter& filter, const UUID& id, std::string value)
{
    if (Rule* rule = find(filter, id)) rule->value2 = std::move(value);
}

void openBuilder(PageFilter& filter)
{
    // A filter that already has rules is left alone, so opening twice adds one rule at most.
    if (filter.rules.empty()) addRule(filter);
}

std::string fieldLabel(const Rule& rule)
{
    return rule.field == Field::customValue ? rule.customName : std::string(PageFilter::title(rule.field));
}

std::string choiceLabel(const Rule& rule)
{
    return rule.value.empty() ? "choose\u2026" : "\u201C" + rule.value + "\u201D";
}

std::string pillToolTip(const Rule& rule)
{
    return rule.isComplete() ? rule.summary() : "Add a value to apply this rule";
}

std::string addTitle(const PageFilter& filter)
{
    return filter.rules.empty() ? "Add filter" : "Add";
}

std::string removeLabel(const Rule& rule)
{
    return "Remove " + std::string(PageFilter::title(rule.field)) + " filter";
}

bool showsMatchMode(const PageFilter& filter)
{
    return filter.rules.size() >= 2;
}

std::string stripCount(std::int64_t matching, const std::locale& locale)
{
    return grouped(matching, locale) + (matching == 1 ? " match" : " matches");
}

std::string builderCount(const PageFilter& filter, std::int64_t matching, const std::locale& locale)
{
    // With 3 rules, 2 of them active, and 7 matches, the result is "7 pages match · 1 rule without
    // a value isn’t applied". The subtraction is unsigned, so it relies on `active()` giving no
    // more rules than the filter holds.
    const auto waiting = static_cast<std::int64_t>(filter.rules.size() - filter.active().size());
    // A rule without its value filters nothing, and the count says so rather than look applied.
    const std::string unapplied =
        waiting == 1 ? "1 rule without a value isn\u2019t applied"
                     : grouped(waiting, locale) + " rules without a value aren\u2019t applied";
    // With no active rule the number of matches is left out, since nothing narrows the pages.
    if (filter.active().empty()) return waiting == 0 ? "No rules yet" : unapplied;
    const std::string count = grouped(matching, locale) + (matching == 1 ? " page matches" : " pages match");
    return waiting == 0 ? count : count + " \u00B7 " + unapplied;
}

} // namespace talvix::FilterEdits
