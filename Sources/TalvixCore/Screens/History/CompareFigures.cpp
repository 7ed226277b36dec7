/*
 * Turns a finished crawl comparison into the strings and tones of the compare screen, without
 * keeping state or touching the store. The summary cells go through delta() and the page lists
 * through tab(), so wording, change signs and the row limit are each settled in one place. Tones
 * follow toneOf() and findingsTone() where a difference is judged, and a plain count test for new
 * and fixed findings.
 */
#include "TalvixCore/Screens/History/CompareFigures.h"

#include <cmath>

#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix::CompareFigures {

Delta delta(const std::string& title, std::int64_t before, std::int64_t after, std::optional<bool> higherIsBetter,
            const std::string& unit, const NumberStyle& style)
{
    // Later less earlier, the sign toneOf() expects: a health of 70 then 82 gives 12, an
    // improvement when higher is better.
    const std::int64_t difference = after - before;
    Delta cell{title, style.count(before), style.count(after), unit, {}, ChangeTone::neutral};
    cell.change = difference == 0 ? "no change" : style.signedChange(difference);
    // Without a direction the cell stays neutral even when the figure changed; the change text is
    // still shown.
    if (higherIsBetter) cell.tone = toneOf(difference, *higherIsBetter);
    return cell;
}

std::vector<Delta> summary(const CrawlComparison& comparison, const NumberStyle& style)
{
    const CrawlReport& before = comparison.before;
    const CrawlReport& after = comparison.after;
    // A crawl without a health score enters as 0, so its cell shows a change against the other
    // crawl's score. Response times are converted to milliseconds before subtracting, which keeps
    // the change in step with the two figures displayed beside it.
    return {
        delta("Site health", before.health().value_or(0), after.health().value_or(0), true, "", style),
        delta("HTML pages", before.htmlPages, after.htmlPages, std::nullopt, "", style),
        delta("Issues", before.issues, after.issues, false, "", style),
        delta("Critical", before.critical, after.critical, false, "", style),
        delta("Median response", Studio::milliseconds(before.p50), Studio::milliseconds(after.p50), false, "ms",
              style),
    };
}

namespace {

std::string renderedAs(const CrawlSession& session)
{
    // Tested before the setting, because a crawl rendered in part would otherwise be described by
    // its setting as wholly rendered or not rendered.
    if (session.partlyRendered()) return "partly rendered";
    return session.settings.renderJavaScript ? "rendered" : "not rendered";
}

} // namespace

std::optional<std::string> renderingNote(const CrawlSession& before, const CrawlSession& after)
{
    const std::string earlier = renderedAs(before);
    const std::string later = renderedAs(after);
    // Two partly rendered crawls were rarely switched at the same page.
    if (earlier == later && !after.partlyRendered()) return std::nullopt;
    return "JavaScript: the earlier crawl was " + earlier + ", this one " + later +
           ". Figures read from the pages, such as duplicates and word counts, can differ for that alone.";
}

std::vector<Findings> findings(const CrawlComparison& comparison, const NumberStyle& style)
{
    return {
        {"New findings", style.count(comparison.newFindings),
         comparison.newFindings >= 1 ? ChangeTone::worsening : ChangeTone::neutral,
         "critical issues and warnings on pages that didn\u2019t have them before"},
        {"Fixed findings", style.count(comparison.fixedFindings),
         comparison.fixedFindings >= 1 ? ChangeTone::improvement : ChangeTone::neutral,
         "issues gone from pages that were crawled again"},
    };
}

std::vector<IssueRow> issueRows(const CrawlComparison& comparison, const NumberStyle& style)
{
    std::vector<IssueRow> rows;
    for (const auto& issue : comparison.issues) {
        // A type with 0 on both sides is skipped, but one with 5 and 5 stays in the list, with the
        // em dash and the neutral tone set below.
        if (issue.before == 0 && issue.after == 0) continue;
        IssueRow row{issue.type, severityMark(issue.severity), style.count(issue.before), style.count(issue.after),
                     "\u2014",   ChangeTone::neutral};
        if (const std::int64_t difference = issue.delta(); difference != 0) {
            row.change = style.signedChange(difference);
            row.tone = findingsTone(difference);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

PageTab tab(std::string value, std::string title, std::vector<PageRow> rows, std::int64_t fullCount,
            const NumberStyle& style)
{
    // The title and the note use `fullCount`, not the number of rows passed in, so they state the
    // true total even when the list holds fewer entries.
    PageTab result{std::move(value), std::move(title) + " \u00B7 " + style.count(fullCount), std::move(rows),
                   std::nullopt, true};
    // The test matters: resize() on a shorter list would pad it with blank rows up to the limit.
    if (result.rows.size() > shownPages) result.rows.resize(shownPages);
    // Exactly 200 pages need no note; 201 do.
    if (fullCount > static_cast<std::int64_t>(shownPages))
        result.note =
            "Showing " + style.count(static_cast<std::int64_t>(shownPages)) + " of " + style.count(fullCount) + ".";
    return result;
}

std::vector<PageRow> plainRows(const std::vector<std::string>& urls)
{
    std::vector<PageRow> rows;
    rows.reserve(urls.size());
    for (const auto& url : urls)
        rows.push_back({url, ""});
    return rows;
}

} // namespace

std::vector<PageTab> pageTabs(const CrawlComparison& comparison, const NumberStyle& style)
{
    std::vector<PageRow> changed;
    for (const auto& change : comparison.statusChanged)
        changed.push_back({change.url, std::to_string(change.before) + " \u2192 " + std::to_string(change.after)});
    auto removed = tab("removed", "Gone", plainRows(comparison.removed), comparison.removedCount, style);
    // The other two tabs keep the default of true; these pages are absent from the open crawl, so
    // there is nothing for their rows to open.
    removed.opensPages = false;
    return {
        tab("status", "Status changed", std::move(changed), comparison.statusChangedCount, style),
        tab("added", "New", plainRows(comparison.added), comparison.addedCount, style),
        std::move(removed),
    };
}

} // namespace talvix::CompareFigures
