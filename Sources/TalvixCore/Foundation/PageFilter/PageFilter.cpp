/*
 * Decides which rules of a filter are ready to take part, words a rule as one line of text, and
 * turns rules and filters into JSON, back again and into hashes. A filter may hold half-typed
 * rules; active() passes on copies of those that isComplete() accepts and leaves the stored ones
 * alone. Both isComplete() and summary() branch on the kind of the field and on whether the
 * operator needs a value, after dealing with the custom field on its own.
 */
#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Hash.h"

namespace talvix {

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number as a user types it: sign, digits with an optional fraction, an optional
// exponent. Anything else (blanks, letters, "inf") leaves a number rule incomplete.
bool isDecimalNumber(std::string_view text)
{
    std::size_t position = 0;
    // Moves past a run of digits and gives its length, 0 when there is none.
    const auto digits = [&] {
        const auto start = position;
        while (position < text.size() && isDigit(text[position]))
            ++position;
        return position - start;
    };
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
    auto mantissaDigits = digits();
    if (position < text.size() && text[position] == '.') {
        ++position;
        mantissaDigits += digits();
    }
    // Digits on either side of the point count together, so one side may be empty but not both.
    if (mantissaDigits == 0) return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
        if (digits() == 0) return false;
    }
    return position == text.size();
}

std::string typographicQuoted(std::string_view value)
{
    return "\u201C" + std::string(value) + "\u201D";
}
} // namespace

// Inside the initialisers `field` and `op` mean the parameters, not the members. Without an
// operator a number field starts with `gt` and a flag with `yes`. customName stays empty here, so
// a customValue rule is incomplete until its name is set.
PageFilter::Rule::Rule(Field field, std::optional<Op> op, std::string value, std::string value2)
    : field(field), op(op.value_or(ops(kind(field)).front())), value(std::move(value)), value2(std::move(value2))
{
}

bool PageFilter::Rule::isComplete() const
{
    // This must come before the switch: kind() gives text for customValue, and the text branch
    // would not ask for the name.
    if (field == Field::customValue) return !customName.empty() && (!needsValue(op) || !value.empty());
    switch (kind(field)) {
    case Kind::flag:
        return true;
    case Kind::number:
        return isDecimalNumber(value) && (op != Op::between || isDecimalNumber(value2));
    case Kind::text:
    case Kind::choice:
        break;
    }
    return !needsValue(op) || !value.empty();
}

std::string PageFilter::Rule::summary() const
{
    const std::string opTitle(title(op));
    // The custom field shows the name of its extraction rule in place of the field's title, as in:
    // Price contains “10”.
    if (field == Field::customValue) {
        return customName + " " + opTitle + (needsValue(op) ? " " + typographicQuoted(value) : "");
    }
    const std::string caption(title(field));
    switch (kind(field)) {
    case Kind::number: {
        // The value goes in as typed and without quotes, and the unit comes last, after an upper
        // bound if there is one: size, `gte` and "100" give "HTML size ≥ 100 KB".
        std::string line = caption + " " + opTitle + " " + value;
        if (op == Op::between) line += "\u2013" + value2;
        if (const auto fieldUnit = unit(field); !fieldUnit.empty()) line += " " + std::string(fieldUnit);
        return line;
    }
    case Kind::flag:
        return caption + " " + opTitle;
    case Kind::text:
    case Kind::choice:
        break;
    }
    return caption + " " + opTitle + (needsValue(op) ? " " + typographicQuoted(value) : "");
}

std::vector<PageFilter::Rule> PageFilter::active() const
{
    std::vector<Rule> complete;
    std::copy_if(rules.begin(), rules.end(), std::back_inserter(complete),
                 [](const Rule& rule) { return rule.isComplete(); });
    return complete;
}

template <json::JsonType J> void to_json(J& result, const PageFilter::Rule& rule)
{
    J out = J::object();
    out["id"] = rule.id;
    out["field"] = rule.field;
    out["op"] = rule.op;
    out["value"] = rule.value;
    out["value2"] = rule.value2;
    out["customName"] = rule.customName;
    result = std::move(out);
}
// The template's body is in this source file and the header only declares it, so these
// instantiations are what callers link to. Another JSON type would need its own line here.
template void to_json(json::Json&, const PageFilter::Rule&);
template void to_json(json::OrderedJson&, const PageFilter::Rule&);

// Since a missing "id" is filled at random and == compares ids, reading such a rule twice gives
// two rules that are not equal.
void from_json(const json::Json& in, PageFilter::Rule& rule)
{
    // Filters saved by hand or by older builds may lack an id or the texts; they still load.
    rule.id = json::optional<UUID>(in, "id").value_or(UUID::random());
    rule.field = json::required<PageFilter::Field>(in, "field");
    rule.op = json::required<PageFilter::Op>(in, "op");
    rule.value = json::valueOr<std::string>(in, "value", {});
    rule.value2 = json::valueOr<std::string>(in, "value2", {});
    rule.customName = json::valueOr<std::string>(in, "customName", {});
}

template <json::JsonType J> void to_json(J& result, const PageFilter& filter)
{
    J out = J::object();
    out["rules"] = filter.rules;
    out["matchAll"] = filter.matchAll;
    result = std::move(out);
}
template void to_json(json::Json&, const PageFilter&);
template void to_json(json::OrderedJson&, const PageFilter&);

void from_json(const json::Json& in, PageFilter& filter)
{
    filter.rules = json::required<std::vector<PageFilter::Rule>>(in, "rules");
    filter.matchAll = json::required<bool>(in, "matchAll");
}

} // namespace talvix

std::size_t std::hash<talvix::PageFilter::Rule>::operator()(const talvix::PageFilter::Rule& rule) const noexcept
{
    // These are the six members the defaulted == compares, so equal rules hash alike. A member
    // left out of == must stay out of here too.
    return talvix::hashFields(rule.id, rule.field, rule.op, rule.value, rule.value2, rule.customName);
}

std::size_t std::hash<talvix::PageFilter>::operator()(const talvix::PageFilter& filter) const noexcept
{
    return talvix::hashFields(filter.rules, filter.matchAll);
}
