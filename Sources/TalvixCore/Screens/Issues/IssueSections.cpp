/*
 * Turns the issue groups into what the issues list shows: filtered by category, split into
 * severity sections, and summed up in a subtitle. The functions keep no state. Selection depends
 * on the same visible and sections steps that build the list, so a change to the filtering or
 * section order also changes which check gets selected.
 */
#include "TalvixCore/Screens/Issues/IssueSections.h"

#include <algorithm>
#include <set>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/SiteReports/IssueReach.h"

namespace talvix::IssueSections {

std::vector<IssueGroup> visible(const std::vector<IssueGroup>& groups, const std::optional<std::string>& category)
{
    if (!category) return groups;
    std::vector<IssueGroup> kept;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(kept),
                 [&](const IssueGroup& group) { return group.category == *category; });
    return kept;
}

std::vector<std::string> categories(const std::vector<IssueGroup>& groups)
{
    // The set both drops repeats and yields the names sorted, so the chip order does not follow
    // the order of the groups.
    std::set<std::string> distinct;
    for (const auto& group : groups)
        distinct.insert(group.category);
    return {distinct.begin(), distinct.end()};
}

// Goes over the groups once per severity, keeping their incoming order within a section. A group
// whose severity is none of the three spelled here appears in no section.
std::vector<Section> sections(const std::vector<IssueGroup>& visible, const std::locale& locale)
{
    struct Kind {
        const char* title;
        const char* severity;
    };
    std::vector<Section> result;
    for (const Kind kind : {Kind{"Critical", "critical"}, Kind{"Warning", "warning"}, Kind{"Notice", "info"}}) {
        Section section{kind.title, {}, {}};
        // A group's count is its pages, so the section's sum is its findings: a page with two
        // warnings counts twice. It is said as issues, as the subtitle counts them.
        std::int64_t findings = 0;
        for (const auto& group : visible) {
            if (group.severity != kind.severity) continue;
            section.groups.push_back(group);
            findings += group.count;
        }
        // Skipping empty sections also guarantees that every returned section has a first group,
        // which selectionIn relies on.
        if (section.groups.empty()) continue;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        section.note =
            std::string(kind.severity) == "info" ? "not counted as issues" : counted(findings, "issue", locale);
        result.push_back(std::move(section));
    }
    return result;
}

// Exactly one of fill and ring is set. A severity other than critical or warning gets the ring.
Mark mark(const std::string& severity)
{
    if (severity == "critical") return {FigureTone::critical, std::nullopt};
    if (severity == "warning") return {FigureTone::warning, std::nullopt};
    return {std::nullopt, FigureTone::info};
}

std::string subtitle(std::int64_t issues, std::int64_t issuePages, std::int64_t notices, const std::locale& locale)
{
    return subtitle(issues, IssueReach::text(issuePages, 0, 0, locale), notices, locale);
}

std::string subtitle(const CrawlReport& report, const std::locale& locale)
{
    // Addresses, as the dashboard counts them: a 404 with issues is no page of the site.
    return subtitle(report.issues, IssueReach::text(report, locale), report.notices, locale);
}

// Both other overloads end here, so the sentence is worded in one place and they differ only in
// how the reach text is made.
std::string subtitle(std::int64_t issues, const std::string& reach, std::int64_t notices, const std::locale& locale)
{
    return counted(issues, "issue", locale) + " on " + reach + " \u00B7 " + counted(notices, "notice", locale);
}

std::string emptyMessage(const std::optional<std::string>& category)
{
    if (category) return "No " + *category + " checks found anything.";
    return "No checks found anything on the crawled pages.";
}

// The fallback follows the order on screen, not the order of the groups: if a warning precedes a
// critical check in the input, the critical one is chosen, as its section comes first.
std::optional<std::string> selectionIn(const std::optional<std::string>& selected,
                                       const std::vector<IssueGroup>& groups,
                                       const std::optional<std::string>& category)
{
    if (!selected) return std::nullopt;
    // The classic locale affects only the section notes, which are not used here.
    const auto listed = sections(visible(groups, category), std::locale::classic());
    for (const auto& section : listed)
        for (const auto& group : section.groups)
            if (group.type == *selected) return selected;
    if (listed.empty()) return std::nullopt;
    return listed.front().groups.front().type;
}

// An empty result means there is nothing to change, either because a selection exists or because
// there are no groups. It does not ask the caller to clear the selection.
std::optional<std::string> firstSelection(const std::optional<std::string>& selected,
                                          const std::vector<IssueGroup>& groups)
{
    if (selected || groups.empty()) return std::nullopt;
    return groups.front().type;
}

} // namespace talvix::IssueSections
