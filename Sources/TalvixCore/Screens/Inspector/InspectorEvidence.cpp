/*
 * Picks an evidence rule from an issue's type and turns data the caller has already loaded into
 * display lines. The entry point asks the classifier for a rule, then either builds the lines in
 * its own switch or hands over to the helper for shared values or failing links. Addresses go
 * through one list builder that cuts long lists and notes the remainder. Where details are absent,
 * the branches mostly fall back to the issue's own evidence text or to a hint. Nothing is kept
 * between calls, so the result depends only on the arguments and on the store's list of link
 * findings.
 */
#include "TalvixCore/Screens/Inspector/InspectorEvidence.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix::InspectorEvidence {

namespace {

using Kind = Line::Kind;

Line text(Kind kind, std::string value)
{
    Line line;
    line.kind = kind;
    line.text = std::move(value);
    return line;
}

// The fallback line other branches share: with empty evidence it still yields a dash, so the block
// isn't left blank.
Line plain(const SEOIssue& issue, const std::locale& locale)
{
    return text(Kind::evidence, issue.evidence.empty() ? "\u2014" : groupedCounts(issue.type, issue.evidence, locale));
}

// `more` is taken by value, so its strings can be moved out; a caller passing a temporary list
// pays for no copies.
void append(std::vector<Line>& out, std::vector<Line> more)
{
    out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::string more(std::int64_t count, const std::locale& locale)
{
    return "and " + grouped(count, locale) + " more";
}

// The quote and the page list depend on different conditions: a known value is quoted even when no
// other page is counted, and the plain evidence then follows it.
void sharedValue(std::vector<Line>& out, const SEOIssue& issue, const Sharing& sharing, const std::locale& locale)
{
    const auto found = sharing.find(issue.type);
    if (found != sharing.end() && !found->second.value.empty())
        out.push_back(text(Kind::quote, "\u201C" + found->second.value + "\u201D"));
    if (found == sharing.end() || found->second.total <= 0) {
        out.push_back(plain(issue, locale));
        return;
    }
    const auto total = found->second.total;
    const std::string lead = issue.type == "Exact duplicate content" ? "The same body text is on " : "Also used on ";
    out.push_back(text(Kind::explain, lead + grouped(total, locale) + " other page" + (total == 1 ? "" : "s") + ":"));
    // The full total is passed along with the loaded addresses, so the closing note also counts
    // pages whose addresses were not loaded.
    append(out, urlList(found->second.urls, total, true, locale));
}

void linkLines(std::vector<Line>& out, const SEOIssue& issue, const LinkDetails& details, const std::locale& locale)
{
    // Details are keyed by the issue's type; a missing entry and an entry without rows both end in
    // the plain evidence line.
    const auto found = details.find(issue.type);
    if (found == details.end() || found->second.rows.empty()) {
        out.push_back(plain(issue, locale));
        return;
    }
    for (const auto& row : found->second.rows) {
        Line line;
        line.kind = Kind::link;
        line.url = row.target;
        // External targets stay in full because the host matters there; the others are shortened
        // to their path, while `url` keeps the whole address.
        line.text = issue.type == "Broken external link" ? row.target : Studio::path(row.target);
        // A redirect shows its status and where it ends, toned by that status. Other findings show
        // the row's own outcome, with a separate tone from status 500 upwards.
        if (issue.type == "Redirected internal link") {
            line.outcome = std::to_string(row.status) + " \u2192 " + Studio::path(row.final);
            line.outcomeTone = PageCells::statusTone(row.status);
        } else {
            line.outcome = row.outcome();
            line.outcomeTone = row.decidingStatus() >= 500 ? FigureTone::serverError : FigureTone::critical;
        }
        if (!row.anchor.empty())
            line.anchor = "\u201C" + row.anchor + "\u201D";
        else
            line.anchor = issue.type == "Broken image reference" ? "no alt text" : "no link text";
        out.push_back(std::move(line));
    }
    // Rows may be only a sample of the total: 20 rows out of a total of 50 add "and 30 more".
    const auto shown = static_cast<std::int64_t>(found->second.rows.size());
    if (shown < found->second.total) out.push_back(text(Kind::note, more(found->second.total - shown, locale)));
}

} // namespace

// The first match wins, so a type in the store's link findings gets the link rule before the
// single-type tests are reached. A type that matches nothing gets the plain rule, which makes a
// new or renamed type show its raw evidence.
Rule rule(const std::string& type)
{
    if (type == "Duplicate title" || type == "Duplicate description" || type == "Exact duplicate content")
        return Rule::shared;
    const auto& findings = CrawlStore::linkFindings();
    if (std::find(findings.begin(), findings.end(), type) != findings.end()) return Rule::links;
    if (type == "Canonicalized elsewhere" || type == "Conflicting canonicals") return Rule::canonicals;
    if (type == "Render-blocking scripts") return Rule::blockingScripts;
    if (type == "Images without dimensions") return Rule::unsizedImages;
    if (type == "Missing image alt attribute") return Rule::missingAlt;
    if (type == "Structured data problem") return Rule::schema;
    if (type == "Mixed content") return Rule::mixed;
    if (type == "Near-duplicate content") return Rule::nearDuplicate;
    return Rule::plain;
}

std::vector<Line> urlList(const std::vector<std::string>& urls, std::int64_t total, bool open, const std::locale& locale)
{
    std::vector<Line> out;
    const std::size_t shown = std::min<std::size_t>(urls.size(), 10);
    for (std::size_t index = 0; index < shown; ++index) {
        Line line;
        // `open` decides both the kind and the text: an address that opens in the inspector shows
        // its path, the other kind shows the full address.
        line.kind = open ? Kind::page : Kind::address;
        line.url = urls[index];
        line.text = open ? Studio::path(urls[index]) : urls[index];
        out.push_back(std::move(line));
    }
    // `total` may exceed the addresses given: 4 addresses with a total of 9 list 4 and add "and 5
    // more". A total at or below the shown number adds no note.
    if (total > static_cast<std::int64_t>(shown)) out.push_back(text(Kind::note, more(total - static_cast<std::int64_t>(shown), locale)));
    return out;
}

std::vector<Line> lines(const SEOIssue& issue, const PageRecord& page, const Sharing& sharing,
                        const LinkDetails& details, const std::locale& locale)
{
    std::vector<Line> out;
    const auto& extras = page.extras;
    switch (rule(issue.type)) {
    case Rule::shared: sharedValue(out, issue, sharing, locale); break;
    case Rule::links: linkLines(out, issue, details, locale); break;
    case Rule::canonicals: {
        // Repeated canonicals are listed once, in the order they first appear; the linear search
        // keeps that order, which a set would lose.
        std::vector<std::string> distinct;
        for (const auto& canonical : page.canonicals)
            if (std::find(distinct.begin(), distinct.end(), canonical) == distinct.end()) distinct.push_back(canonical);
        out.push_back(text(Kind::explain,
                           page.canonicals.size() > 1 ? "Canonical URLs on this page:" : "The canonical points to:"));
        append(out, urlList(distinct, static_cast<std::int64_t>(distinct.size()), true, locale));
        break;
    }
    case Rule::blockingScripts: {
        // Pages without extras, or with no script names in them, keep the count from the evidence
        // but lose the trailing colon, since no list follows.
        const bool listed = extras && !extras->blockingScripts.empty();
        out.push_back(text(Kind::explain, groupedCounts(issue.type, issue.evidence, locale) + (listed ? ", in <head> without async or defer:" : "")));
        if (listed)
            append(out, urlList(extras->blockingScripts, extras->renderBlockingScripts, false, locale));
        else
            out.push_back(text(Kind::note, "Crawl again to see which scripts."));
        break;
    }
    case Rule::unsizedImages: {
        out.push_back(text(Kind::explain, groupedCounts(issue.type, issue.evidence, locale) + " have no width or height:"));
        if (extras && !extras->unsizedImages.empty())
            append(out, urlList(extras->unsizedImages, extras->imagesWithoutSize, false, locale));
        else
            out.push_back(text(Kind::note, "Crawl again to see which images."));
        break;
    }
    case Rule::missingAlt: {
        // Only an absent alt attribute counts; an empty one is a present value and is left out.
        std::vector<std::string> missing;
        for (const auto& image : page.images)
            if (!image.alt) missing.push_back(image.url);
        const auto count = static_cast<std::int64_t>(missing.size());
        out.push_back(text(Kind::explain, grouped(count, locale) + " image" + (count == 1 ? "" : "s") +
                                              " without an alt attribute:"));
        append(out, urlList(missing, count, false, locale));
        break;
    }
    case Rule::schema: {
        // Without extras the issue's evidence stands in as the single problem, so the closing note
        // still has something above it.
        const std::vector<std::string> problems = extras ? extras->schemaProblems : std::vector{issue.evidence};
        for (const auto& problem : problems)
            out.push_back(text(Kind::problem, problem));
        out.push_back(text(Kind::note, "The JSON-LD is shown under Structured data below."));
        break;
    }
    case Rule::mixed:
        if (extras) append(out, urlList(extras->mixedContent, static_cast<std::int64_t>(extras->mixedContent.size()), false, locale));
        break;
    case Rule::nearDuplicate: {
        // Keeps what precedes the first " · "; with no separator, find gives npos and substr keeps
        // the whole text. The loop then removes each "Similar to ", 11 characters long, so
        // "Similar to X · Y" becomes "X".
        std::string first = issue.evidence.substr(0, issue.evidence.find(" \u00B7 "));
        for (auto at = first.find("Similar to "); at != std::string::npos; at = first.find("Similar to "))
            first.erase(at, 11);
        // Only a remainder that starts like a web address can become a page line; other text is
        // shown as plain evidence.
        if (first.starts_with("http")) {
            out.push_back(text(Kind::explain, "Almost the same body text as:"));
            append(out, urlList({first}, 1, true, locale));
        } else {
            out.push_back(plain(issue, locale));
        }
        break;
    }
    case Rule::plain: out.push_back(plain(issue, locale)); break;
    }
    return out;
}

} // namespace talvix::InspectorEvidence
