/*
 * Carries one robots.txt finding to and from JSON and hashes it by value, so that findings can be
 * stored with a crawl's site checks and kept in unordered containers.
 */
#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"

#include "TalvixCore/Foundation/Support/Hash.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const RobotsLintFinding& finding)
{
    J out = J::object();
    out["line"] = finding.line;
    out["severity"] = finding.severity;
    out["message"] = finding.message;
    result = std::move(out);
}
template void to_json(json::Json&, const RobotsLintFinding&);
template void to_json(json::OrderedJson&, const RobotsLintFinding&);

void from_json(const json::Json& in, RobotsLintFinding& finding)
{
    finding.line = json::required<int>(in, "line");
    finding.severity = json::required<std::string>(in, "severity");
    finding.message = json::required<std::string>(in, "message");
}

} // namespace talvix

std::size_t std::hash<talvix::RobotsLintFinding>::operator()(const talvix::RobotsLintFinding& finding) const noexcept
{
    // Takes in the same three fields that the defaulted operator== compares, so equal findings get
    // equal hashes.
    return talvix::hashFields(finding.line, finding.severity, finding.message);
}
