/*
 * Builds the texts, tones and bar lengths of the issue list from groups of findings, and the
 * wording used around a selected issue. Every function works on its arguments alone, so nothing
 * has to be called in order. The list rows take their word and tone from the severity helpers,
 * while issue and notice are told apart by `CrawlFigures::isIssue`. Lookups by type compare the
 * exact text, and `besidePage` adds its arrow to what `shownEvidence` returns.
 */
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

std::string IssueListFigures::severityWord(const std::string& severity)
{
    // Tested before the general rule, which would otherwise give "Info".
    if (severity == "info") return "Notice";
    std::string word = severity;
    // Only an ASCII lower-case letter is shifted, 32 being its distance from the capital. An empty
    // word, a capital or a byte outside a to z stays as it is.
    if (!word.empty() && word.front() >= 'a' && word.front() <= 'z') word.front() = static_cast<char>(word.front() - 32);
    return word;
}

FigureTone IssueListFigures::severityTone(const std::string& severity)
{
    if (severity == "critical") return FigureTone::critical;
    if (severity == "warning") return FigureTone::warning;
    // An unknown severity also ends here, so its row gets the info tone and is drawn hollow.
    return FigureTone::info;
}

std::vector<IssueListFigures::Row> IssueListFigures::rows(const std::vector<IssueGroup>& groups,
                                                          const CrawlFigures::FindingWholes& wholes,
                                                          const std::locale& locale)
{
    // Both maxima must be complete before a row is built, hence the two passes over the groups.
    // Starting at 1 keeps the later division valid when a kind has no group or only counts of 0.
    // With issues of 40 and 10 and a notice of 200, the fractions are 1.0, 0.25 and 1.0.
    std::int64_t largestIssue = 1;
    std::int64_t largestNotice = 1;
    for (const IssueGroup& group : groups) {
        // The reference makes the next line update one of the two maxima; a plain copy would leave
        // both at 1.
        auto& largest = CrawlFigures::isIssue(group.severity) ? largestIssue : largestNotice;
        largest = std::max(largest, group.count);
    }
    std::vector<Row> rows;
    rows.reserve(groups.size());
    for (const IssueGroup& group : groups) {
        Row row;
        row.type = group.type;
        row.tone = severityTone(group.severity);
        row.hollow = row.tone == FigureTone::info;
        row.kind = severityWord(group.severity) + " · " + group.category;
        // Without a share the field stays unset, which differs from a share of "0.0%".
        if (const auto part = CrawlFigures::findingShare(group, wholes))
            row.share = decimalNumber(*part, 1, locale) + "%";
        const auto largest = CrawlFigures::isIssue(group.severity) ? largestIssue : largestNotice;
        row.whole = IssueDetailText::countCaption(group, wholes, locale);
        row.siteWide = CrawlFigures::findingCounts(group.type, group.category) == CrawlFigures::FindingCounts::nothing;
        // A site-wide row keeps the default fraction of 0, whatever its count.
        if (!row.siteWide)
            row.fraction = std::clamp(static_cast<double>(group.count) / static_cast<double>(largest), 0.0, 1.0);
        row.count = FindingCountText::figure(group, locale);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IssueListFigures::hasIssues(const std::vector<IssueGroup>& groups)
{
    return std::any_of(groups.begin(), groups.end(),
                       [](const IssueGroup& group) { return CrawlFigures::isIssue(group.severity); });
}

std::string IssueListFigures::openAll(std::int64_t count, const std::locale& locale)
{
    return "Open all " + grouped(count, locale) + " in Pages →";
}

bool IssueListFigures::lists(const std::string& type, const std::vector<IssueGroup>& groups)
{
    return std::any_of(groups.begin(), groups.end(), [&](const IssueGroup& group) { return group.type == type; });
}

std::int64_t IssueListFigures::pagesOf(const std::string& type, const std::vector<IssueGroup>& groups)
{
    // The first group of the type decides, so a later duplicate is neither added nor seen.
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const IssueGroup& g) { return g.type == type; });
    return group == groups.end() ? 0 : group->count;
}

std::string IssueListFigures::mapSubtitle(const std::optional<std::string>& selected,
                                          const std::vector<IssueGroup>& groups, const std::locale& locale)
{
    if (!selected) return "All pages · select an issue to highlight its pages";
    // The check keeps the case of its title: "HTML not compressed", not "html not compressed".
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const IssueGroup& g) { return g.type == *selected; });
    // A selected type that has no group is worded through a temporary group with a count of 0, so
    // the end iterator is never dereferenced.
    return "Highlighting " + *selected + " · " +
           FindingCountText::counted(group != groups.end() ? *group : IssueGroup{*selected, {}, {}, 0}, locale);
}

bool IssueListFigures::evidenceIsPageText(const std::string& type)
{
    // The match is letter for letter: a check stored under another title or case is not treated as
    // page text.
    return type == "Duplicate title" || type == "Duplicate description";
}

std::string IssueListFigures::shownEvidence(const std::string& evidence, const std::string& pageURL)
{
    // The address is taken to end at the first space. Without one `end` is npos, and `substr` then
    // takes the whole evidence.
    const std::size_t end = evidence.find(' ');
    const std::string first = evidence.substr(0, end);
    const auto target = URL::parse(first);
    const auto page = URL::parse(pageURL);
    // The parse checks come first because the later operands dereference both results. Evidence
    // that is no address, has no host or lies on another origin comes back unchanged.
    if (!target || !page || !target->hasHost() || URLNormalizer::origin(*target) != URLNormalizer::origin(*page))
        return evidence;
    // The tail is cut from the space itself, so " and 2 more" joins the path without a separator
    // being added.
    return Studio::path(first) + (end == std::string::npos ? std::string() : evidence.substr(end));
}

std::string IssueListFigures::besidePage(const std::string& type, const std::string& evidence,
                                         const std::string& pageURL)
{
    const auto shown = shownEvidence(evidence, pageURL);
    // The condition covers both tests, so empty evidence stays empty instead of showing a lone
    // arrow.
    return LinkEvidence::isLinkType(type) && !shown.empty() ? "\u2192 " + shown : shown;
}

} // namespace talvix
