/*
 * Builds an SEOIssue from its parts and converts it to and from a flat JSON object whose keys
 * match the field names.
 */
#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {

// The parameters are taken by value and share the members' names; inside the initialisers the name
// means the parameter, so each text is moved into its member and not copied again.
SEOIssue::SEOIssue(std::string type, Severity severity, std::string category, std::string url, std::string explanation,
                   std::string evidence, std::string fix)
    : type(std::move(type)), severity(severity), category(std::move(category)), url(std::move(url)),
      explanation(std::move(explanation)), evidence(std::move(evidence)), fix(std::move(fix))
{
}

template <json::JsonType J> void to_json(J& result, const SEOIssue& issue)
{
    J out = J::object();
    out["type"] = issue.type;
    out["severity"] = issue.severity;
    out["category"] = issue.category;
    out["url"] = issue.url;
    out["explanation"] = issue.explanation;
    out["evidence"] = issue.evidence;
    out["fix"] = issue.fix;
    result = std::move(out);
}
template void to_json(json::Json&, const SEOIssue&);
template void to_json(json::OrderedJson&, const SEOIssue&);

void from_json(const json::Json& in, SEOIssue& issue)
{
    issue.type = json::required<std::string>(in, "type");
    // Stricter than severityOfStoredText, which turns an unknown text into info: here a text
    // outside the three stored ones is refused.
    issue.severity = json::required<Severity>(in, "severity");
    issue.category = json::required<std::string>(in, "category");
    issue.url = json::required<std::string>(in, "url");
    issue.explanation = json::required<std::string>(in, "explanation");
    issue.evidence = json::required<std::string>(in, "evidence");
    issue.fix = json::required<std::string>(in, "fix");
}

} // namespace talvix
