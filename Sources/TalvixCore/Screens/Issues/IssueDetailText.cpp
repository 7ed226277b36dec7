/*
 * Builds the wording of one check's detail pane from the records passed in, keeping no state
 * between calls, so the functions can be called in whatever order suits the caller. CrawlFigures
 * decides, from a group's type and category, whether it lists pages and which whole it is a share
 * of, and the button, title and captions follow from that. The evidence function condenses
 * recorded findings into a few lines, while content picks what fills the lower part of the pane
 * and loadKey tells one link load from another.
 */
#include "TalvixCore/Screens/Issues/IssueDetailText.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

namespace talvix::IssueDetailText {

Tag severityTag(const std::string& severity)
{
    if (severity == "critical") return {"Critical", FigureTone::critical};
    if (severity == "warning") return {"Warning", FigureTone::warning};
    // An empty severity has to be caught here, because front() on an empty string further down
    // would be undefined.
    if (severity == "info" || severity.empty()) return {"Notice", FigureTone::info};
    std::string word = severity;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
    return {word, FigureTone::info};
}

std::string showInPages(std::int64_t count, const std::locale& locale)
{
    return "Show " + grouped(count, locale) + " in Pages";
}

std::optional<std::string> showInPages(const IssueGroup& group, const std::locale& locale)
{
    // Asks the same question as listTitle, so the button is offered exactly when the list is
    // headed "Affected pages".
    if (!CrawlFigures::listsPages(group.type, group.category)) return std::nullopt;
    return showInPages(group.count, locale);
}

std::string countFigure(const IssueGroup& group, const std::locale& locale)
{
    return FindingCountText::figure(group, locale);
}

std::string listTitle(const IssueGroup& group)
{
    return CrawlFigures::listsPages(group.type, group.category) ? "Affected pages" : "Where it was found";
}

// The whole comes from the finding's kind, and the percentage is given to one decimal. The caption
// leaves the count itself out; countCaption is the variant that leads with it.
std::string shareCaption(const IssueGroup& group, const CrawlFigures::FindingWholes& wholes, const std::locale& locale)
{
    const auto of = [&](std::optional<std::int64_t> whole, const char* counted, const char* wholeName) {
        // A missing whole and a whole of zero both become 1, so the share is never taken of
        // nothing.
        const auto share = CrawlFigures::pageShare(group.count, std::max<std::int64_t>(whole.value_or(1), 1));
        return std::string(counted) + " \u00B7 " + decimalNumber(share, 1, locale) + "% of " + wholeName;
    };
    switch (CrawlFigures::findingWhole(group.type, group.category)) {
    case CrawlFigures::FindingWhole::htmlPages:
        return of(wholes.htmlPages, "pages", "HTML pages");
    case CrawlFigures::FindingWhole::responses:
        return of(wholes.responses, "responses", "all responses");
    case CrawlFigures::FindingWhole::notFetched:
        return "URLs \u00B7 not fetched";
    case CrawlFigures::FindingWhole::site:
        // Breaks to the shared return after the switch, which also serves an enum value that no
        // case names.
        break;
    }
    return "about the site, not a page";
}

// Differs from shareCaption in how it treats an unknown whole: the percentage is dropped and the
// bare count remains, rather than a share of 1 being shown.
std::string countCaption(const IssueGroup& group, const CrawlFigures::FindingWholes& wholes, const std::locale& locale)
{
    // A share only where its whole is known: while a crawl runs there is none to take it of.
    const auto of = [&](const char* noun, const char* wholeName) {
        auto text = counted(group.count, noun, locale);
        if (const auto share = CrawlFigures::findingShare(group, wholes))
            text += " \u00B7 " + decimalNumber(*share, 1, locale) + "% of " + wholeName;
        return text;
    };
    switch (CrawlFigures::findingWhole(group.type, group.category)) {
    case CrawlFigures::FindingWhole::htmlPages:
        return of("page", "HTML pages");
    case CrawlFigures::FindingWhole::responses:
        return of("response", "all responses");
    case CrawlFigures::FindingWhole::notFetched:
        return counted(group.count, "URL", locale) + " \u00B7 not fetched";
    case CrawlFigures::FindingWhole::site:
        break;
    }
    // Only site findings get here, and for them shareCaption ignores the wholes and returns its
    // fixed wording.
    return shareCaption(group, wholes, locale);
}

// Chooses between a complete and a cut-off list. 150 rows of 150 give "150 shown", 200 rows of
// 1,234 give "first 200 of 1,234", and 201 rows of 201 give "first 200 of 201", since more than
// 200 rows also counts as cut off.
std::string listCaption(std::size_t rows, std::int64_t count, const std::locale& locale)
{
    const auto shown = static_cast<std::int64_t>(rows);
    if (shown > 200 || shown < count)
        return "first " + grouped(std::min<std::int64_t>(shown, 200), locale) + " of " + grouped(count, locale) +
               " \u00B7 all are in the Issues CSV";
    return grouped(shown, locale) + " shown";
}

// Groups the findings by identical evidence text in one pass, then writes the lines. With a count
// of 10 and four findings recorded as A, A, B and an empty text, it keeps a line for A with two
// pages and one for B, tells 4 pages, and ends with "and 6 more pages".
std::string evidence(const std::string& type, const std::vector<SEOIssue>& recorded, std::int64_t count,
                     const std::locale& locale)
{
    constexpr std::size_t linesShown = 5;
    // Each page records what it found: two pages linking two missing targets record one each,
    // and the first page's alone would hide the other. Each line names its page, as the same
    // words ("/missing and 2 more") mean something else on every page.
    // A page is told when its evidence is among the lines shown, or when it recorded none.
    struct Line {
        // Points into the caller's vector, which stays unchanged for the whole call. It is the
        // first finding with this text, so its page leads the line.
        const SEOIssue* first;
        std::int64_t pages;
    };
    std::vector<Line> lines;
    std::int64_t told = 0;
    for (const auto& finding : recorded) {
        const auto& text = finding.evidence;
        const auto same = std::find_if(lines.begin(), lines.end(),
                                       [&](const Line& line) { return line.first->evidence == text; });
        // Empty evidence gets no line but counts as told, so its page is not announced among the
        // remaining ones.
        bool shown = text.empty();
        if (!shown && same != lines.end()) {
            ++same->pages;
            shown = true;
        }
        // Once five texts are listed, a sixth distinct one stays untold and falls into the closing
        // remainder, while later repeats of a listed text still raise that line's page count.
        if (!shown && lines.size() < linesShown) {
            lines.push_back({&finding, 1});
            shown = true;
        }
        if (shown) ++told;
    }
    // With no line to show, the dash stands alone and the closing remainder is skipped, whatever
    // the count.
    if (lines.empty()) return "\u2014";
    std::string result;
    for (const auto& line : lines) {
        // The page named at the start of the line is taken off, so three pages with the same text
        // read as that page "and 2 more pages".
        const auto others = line.pages - 1;
        const auto shown = IssueListFigures::besidePage(type, line.first->evidence, line.first->url);
        // Text that starts with an arrow continues the page's path after a space; other text is
        // set off by a colon.
        result += (result.empty() ? "" : "\n") + Studio::path(line.first->url) +
                  (others > 0 ? " and " + counted(others, "more page", locale) : "") +
                  (shown.starts_with("\u2192") ? " " : ": ") + groupedCounts(type, shown, locale);
    }
    // The count covers pages whose findings were not passed in as well, so the remainder can
    // exceed the untold findings. It is left out at zero or below.
    if (const auto more = count - told; more > 0) result += "\nand " + grouped(more, locale) + (more == 1 ? " more page" : " more pages");
    return result;
}

std::string mapLabel(std::int64_t pages, const std::locale& locale)
{
    return "Map highlighting the " + grouped(pages, locale) + (pages == 1 ? " affected page" : " affected pages");
}

// The count is part of the key so that the same check in the same session gets a new key once its
// count changes.
std::string loadKey(const std::optional<std::string>& session, const std::string& type, std::int64_t count)
{
    return session.value_or("") + type + std::to_string(count);
}

// Link checks and page checks take separate branches, and a link check never looks at the page
// flags.
ContentChoice content(const std::string& type, const std::optional<std::string>& linksType, bool linksFailed,
                      bool pagesLoading, bool pagesEmpty)
{
    if (LinkEvidence::isLinkType(type)) {
        // Loaded links are tested before the failure flag, so they win when both apply. An empty
        // linksType equals no type and falls through to failure or loading.
        if (linksType == type) return {Content::links, {}};
        if (linksFailed) return {Content::linksFailed, "Couldn't read the links of this check."};
        return {Content::loadingLinks,
                type == "Broken image reference" ? "Loading image references\u2026" : "Loading links\u2026"};
    }
    // The loading line needs both flags: rows already present stay up during a reload, and a
    // finished load without rows still shows the table.
    if (!pagesLoading || !pagesEmpty) return {Content::affectedPages, {}};
    return {Content::loadingPages, "Loading affected pages\u2026"};
}

} // namespace talvix::IssueDetailText
