/*
 * Turns each valid rule into one text result: contains and lacks rules share a search over the raw
 * HTML and give opposite answers, while extract rules read the parsed document through a selector.
 */
#include "TalvixCore/Analysis/Analyzer/CustomRuleRun.h"

#include "TalvixCore/Analysis/Analyzer/Regex.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {

constexpr std::size_t extractedElements = 20;

// Plain text and regular expressions take the same path, told apart by the literal flag. A pattern
// that does not compile counts as not found, so a lacks rule then answers "yes".
bool found(const CustomRule& rule, std::string_view html)
{
    const auto pattern = Regex::compile(rule.pattern, {.caseInsensitive = true, .literal = !rule.regex});
    return pattern && pattern->search(html);
}

std::string extract(const CustomRule& rule, const HTMLDocument& document)
{
    std::vector<HTMLDocument::Element> elements;
    try {
        elements = document.select(Selector::parse(rule.pattern));
    } catch (const TalvixError&) {
        // Caught here so that one bad selector yields an empty result and the remaining rules
        // still run.
        return {};
    }
    const std::string attribute = text::lowercased(rule.attribute);
    std::string joined;
    // The limit counts elements, not values: if the first 20 of 25 matches are blank, the result
    // is empty.
    for (std::size_t i = 0; i < std::min(elements.size(), extractedElements); ++i) {
        // A rule without an attribute takes the element's text.
        const std::string value = attribute.empty() ? document.text(elements[i])
                                                    : std::string(document.attributeOrEmpty(elements[i], attribute));
        const std::string_view trimmed = text::trimWhitespace(value);
        if (trimmed.empty()) continue;
        // Testing the joined text rather than the index keeps skipped blanks from leaving a
        // separator: "", "A", "B" give "A | B".
        if (!joined.empty()) joined += " | ";
        joined += trimmed;
    }
    return joined;
}

} // namespace

std::map<std::string, std::string> runCustomRules(const std::vector<CustomRule>& rules, std::string_view html,
                                                  const HTMLDocument& document)
{
    std::map<std::string, std::string> results;
    for (const auto& rule : rules) {
        if (!rule.isValid()) continue;
        std::string result;
        switch (rule.kind) {
        case CustomRule::Kind::contains:
            result = found(rule, html) ? "yes" : "no";
            break;
        case CustomRule::Kind::lacks:
            result = found(rule, html) ? "no" : "yes";
            break;
        case CustomRule::Kind::extract:
            result = extract(rule, document);
            break;
        }
        results[rule.name] = std::move(result);
    }
    return results;
}

} // namespace talvix
