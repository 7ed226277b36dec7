#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/Robots/RobotsLines.h"

namespace talvix::RobotsTab {

std::vector<std::string_view> pieces(std::string_view text)
{
    return robots::lines(robots::withoutByteOrderMark(text));
}

Colour colour(std::string_view line)
{
    const std::string lower = text::lowercased(text::trimWhitespace(line));
    // Only the beginning is compared and no colon is required, so "Disallow : /x" is coloured like
    // "disallow: /x".
    if (lower.starts_with("#")) return Colour::comment;
    if (lower.starts_with("user-agent")) return Colour::userAgent;
    if (lower.starts_with("disallow")) return Colour::disallow;
    if (lower.starts_with("allow")) return Colour::allow;
    if (lower.starts_with("sitemap")) return Colour::sitemap;
    return Colour::plain;
}

std::map<int, std::vector<RobotsLintFinding>> lineMap(const std::vector<RobotsLintFinding>& findings)
{
    // A line without findings gets no key, so a lookup has to allow for a missing entry.
    std::map<int, std::vector<RobotsLintFinding>> map;
    for (const auto& finding : findings)
        if (finding.line > 0) map[finding.line].push_back(finding);
    return map;
}

std::vector<RobotsLintFinding> fileFindings(const std::vector<RobotsLintFinding>& findings)
{
    std::vector<RobotsLintFinding> kept;
    for (const auto& finding : findings)
        if (finding.line == 0) kept.push_back(finding);
    return kept;
}

std::vector<RobotsLintFinding> findings(const std::vector<RobotsLintFinding>& lint, const std::vector<IssueGroup>& groups,
                                        const std::string& robotsStatus)
{
    std::vector<RobotsLintFinding> all = lint;
    // Each matching group adds one finding with the group's own severity; an empty status is
    // worded "(Unknown)".
    for (const auto& group : groups)
        if (group.type == "Robots.txt unavailable")
            all.push_back({0, group.severity,
                           "robots.txt did not return HTTP 200 (" + (robotsStatus.empty() ? "Unknown" : robotsStatus) +
                               "), so crawlers read no rules for this site."});
    return all;
}

std::string noteCount(const std::vector<RobotsLintFinding>& findings, const std::locale& locale)
{
    if (findings.empty()) return "No problems found";
    return counted(static_cast<std::int64_t>(findings.size()), "note", locale);
}

} // namespace talvix::RobotsTab
