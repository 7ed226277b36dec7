/*
 * Implements the user's page rules: building one, testing whether it takes part, turning it into
 * JSON and back, and hashing it. The id made at construction is written out with the other fields
 * and read back, so a rule keeps its identity across saving and loading. Validity is not tested
 * while decoding.
 */
#include "TalvixCore/Foundation/Records/CustomRule.h"

#include "TalvixCore/Foundation/Support/Hash.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

CustomRule::CustomRule(std::string name, Kind kind, std::string pattern, std::string attribute, bool regex)
    : name(std::move(name)), kind(kind), pattern(std::move(pattern)), attribute(std::move(attribute)), regex(regex)
{
}

bool CustomRule::isValid() const
{
    // A name of spaces alone fails, but a pattern of one space passes, as it may be the very text
    // searched for.
    return !text::trimSpacesAndTabs(name).empty() && !pattern.empty();
}

template <json::JsonType J> void to_json(J& result, const CustomRule& rule)
{
    J out = J::object();
    out["id"] = rule.id;
    out["name"] = rule.name;
    out["kind"] = rule.kind;
    out["pattern"] = rule.pattern;
    out["attribute"] = rule.attribute;
    out["regex"] = rule.regex;
    result = std::move(out);
}
template void to_json(json::Json&, const CustomRule&);
template void to_json(json::OrderedJson&, const CustomRule&);

void from_json(const json::Json& in, CustomRule& rule)
{
    rule.id = json::required<UUID>(in, "id");
    rule.name = json::required<std::string>(in, "name");
    rule.kind = json::required<CustomRule::Kind>(in, "kind");
    rule.pattern = json::required<std::string>(in, "pattern");
    rule.attribute = json::required<std::string>(in, "attribute");
    rule.regex = json::required<bool>(in, "regex");
}

} // namespace talvix

std::size_t std::hash<talvix::CustomRule>::operator()(const talvix::CustomRule& rule) const noexcept
{
    // Covers the same fields as the defaulted equality, so equal rules hash alike.
    return talvix::hashFields(rule.id, rule.name, rule.kind, rule.pattern, rule.attribute, rule.regex);
}
