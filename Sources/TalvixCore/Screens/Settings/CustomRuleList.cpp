/*
 * Supplies the ready-made rules and creates, counts and filters rules for a list, always returning
 * new values and leaving the list it was given unchanged. New and duplicated rules go through the
 * CustomRule constructor without an id, whereas `without` compares ids alone, so rules with equal
 * text stay separate entries.
 */
#include "TalvixCore/Screens/Settings/CustomRuleList.h"

#include <algorithm>

namespace talvix::CustomRuleList {

const std::vector<CustomRule>& examples()
{
    using Kind = CustomRule::Kind;
    // Built on the first call and kept until the program ends, so repeated calls give the same
    // ids. `without` drops each rule with a matching id, so two entries of one list must not share
    // an example's id.
    static const std::vector<CustomRule> rules = {
        CustomRule("Google Analytics", Kind::contains, "www.googletagmanager.com/gtag"),
        CustomRule("Missing cookie banner", Kind::lacks, "cookie"),
        CustomRule("Author", Kind::extract, "meta[name=author]", "content"),
        CustomRule("Price", Kind::extract, "[itemprop=price]"),
        CustomRule("Breadcrumb", Kind::extract, "nav[aria-label=breadcrumb] a"),
    };
    return rules;
}

CustomRule blank(CustomRule::Kind kind)
{
    return CustomRule("", kind, "");
}

CustomRule copyOf(const CustomRule& rule)
{
    return CustomRule(rule.name, rule.kind, rule.pattern, rule.attribute, rule.regex);
}

std::int64_t activeCount(const std::vector<CustomRule>& rules)
{
    return std::count_if(rules.begin(), rules.end(), [](const CustomRule& rule) { return rule.isValid(); });
}

std::vector<CustomRule> without(const std::vector<CustomRule>& rules, const UUID& id)
{
    std::vector<CustomRule> kept;
    for (const auto& rule : rules) {
        if (rule.id != id) kept.push_back(rule);
    }
    return kept;
}

std::string_view patternPlaceholder(const CustomRule& rule)
{
    if (rule.kind == CustomRule::Kind::extract) return "CSS selector, e.g. .price";
    return rule.regex ? "regular expression" : "text";
}

} // namespace talvix::CustomRuleList
