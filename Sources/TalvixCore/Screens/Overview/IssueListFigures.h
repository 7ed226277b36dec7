#pragma once

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"

namespace talvix {

// The rows of the dashboard's issue list, and the texts of the selected issue's detail and of
// the map card's subtitle. The list keeps the order the store gives the groups.
struct IssueListFigures {
    struct Row {
        std::string type;
        FigureTone tone = FigureTone::info;
        // Notices are drawn as a ring rather than a dot, and listed after the issues under their
        // own heading.
        bool hollow = false;
        std::string kind;                 // "Critical · Content" (advanced level)
        std::optional<std::string> share; // "12.5%" of its whole (`CrawlFigures::findingShare`), or none
        double fraction = 0;              // count ÷ the largest count of its kind (at least 1)
        std::string count;                // grouped, or "site-wide"
        // What the share and the count are of: "172 responses · 33.0% of all responses", for a
        // reader of a column whose rows are shares of different wholes.
        std::string whole = {};
        // A finding about the site counts no page: it has no bar beside the others'.
        bool siteWide = false;
        bool operator==(const Row&) const = default;
    };

    // The wholes are none without a report. Issues (`CrawlFigures::isIssue`) and notices are
    // measured apart: a notice on every page leaves the issues' bars as they are.
    static std::vector<Row> rows(const std::vector<IssueGroup>& groups, const CrawlFigures::FindingWholes& wholes,
                                 const std::locale& locale);
    // Whether any group is an issue: without one the list says "No issues found", notices or not.
    static bool hasIssues(const std::vector<IssueGroup>& groups);
    // The heading above the notices, which the issues list does not count among its issues.
    static constexpr const char* noticesHeading = "Notices \u00B7 not counted as issues";
    // "Critical", "Warning", and "Notice" for "info" (other severities capitalised too).
    static std::string severityWord(const std::string& severity);
    static FigureTone severityTone(const std::string& severity);

    // "Open all 1,234 in Pages →"
    static std::string openAll(std::int64_t count, const std::locale& locale);
    // The evidence beside an affected page in the detail: an address on the page's own site at its
    // start reads as its path ("/missing and 2 more"), so that the narrow column shows what tells
    // the targets apart; anything else as stored.
    static std::string shownEvidence(const std::string& evidence, const std::string& pageURL);
    // The same for a finding of `type`, led by "→ " for a link finding: what it names is where the
    // page links ("→ /missing and 2 more"), not the page.
    static std::string besidePage(const std::string& type, const std::string& evidence, const std::string& pageURL);
    // Whether the evidence of a finding of `type` is the page's own text (a duplicated title or
    // description): such a text is told from its siblings by its start, so it gives way at its
    // end; any other evidence keeps its end, where its measure stands.
    static bool evidenceIsPageText(const std::string& type);
    // The map card's subtitle: all pages, or the highlighted issue named as its title names it,
    // with the pages it is on (its group's count among `groups`, whatever the map lights of them).
    static std::string mapSubtitle(const std::optional<std::string>& selected, const std::vector<IssueGroup>& groups,
                                   const std::locale& locale);
    // Whether the list holds a row of `type`: a highlight is shown only beside its selected row.
    static bool lists(const std::string& type, const std::vector<IssueGroup>& groups);
    // The pages the issue of `type` is on, as its group among `groups` counts them; 0 without one.
    static std::int64_t pagesOf(const std::string& type, const std::vector<IssueGroup>& groups);

    // The detail lists this many of the loaded pages.
    static constexpr std::size_t detailPages = 4;
};

} // namespace talvix
