#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportInk.h"

// The sentences and rules of the printed pages, apart from their drawing. Counts take the
// content's digit grouping; dates come in already written in the user's locale.
namespace talvix::ReportText {

// A share as printed: "—" without a whole, "<1%" above 0 and below 1, "99%" just short of the
// whole, else the rounded whole percentage (halves away from zero), uncapped.
std::string percent(std::int64_t part, std::int64_t whole);

// A name typed by the user trimmed of spaces and tabs; none when nothing is left.
std::optional<std::string> typedName(const std::string& text);
// "Critical" from "critical": each word's first letter upper case, the rest lower case.
std::string capitalised(const std::string& text);
// The accent of a severity: critical, warning, else slate.
InkColor severityColor(const std::string& severity);
InkColor severityBand(const std::string& severity);
// "page"/"pages" and the like: `one` when the count is 1.
std::string counted(const ReportContent& c, std::int64_t count, const std::string& one, const std::string& many);

// The filled length of a share bar `width` long: none at 0 or below, at least 8, the whole
// width from 1 on.
double shareFill(double fraction, double width);

// ---- Cover ----

struct HostType {
    double size = 62;
    double spacing = -2.2;
    bool operator==(const HostType&) const = default;
};
// The host's type by its number of characters.
HostType coverHostType(const std::string& host);
enum class CoverMark { logo, name, product };
// Which mark tops the cover, given whether the branding's logo decodes.
CoverMark coverMark(const ReportContent& c, bool logoDecodes);
struct Fact {
    std::string label;
    std::string value;
    // The client's logo stands above the value.
    bool clientLogo = false;
    // A name may wrap, at a space, when the row cannot give it a line; a date or a count never does.
    bool wraps = false;
    bool operator==(const Fact&) const = default;
};
// The facts under the title; "Prepared for" carries the client's logo when it decodes, and is
// there for the logo alone when the client has no name.
std::vector<Fact> coverFacts(const ReportContent& c, const std::string& crawledDate, bool clientLogoDecodes = false);
std::string coverCovers(const ReportContent& c);
// What one fact asks of the row: the width it needs on one line, whether it may wrap, and, for one
// that may, the width of its widest word, below which it would have to be set smaller.
struct FactNeed {
    double natural = 0;
    bool wraps = false;
    double least = 0;
};
struct FactRow {
    std::vector<double> widths;
    double gap = 0;
    bool operator==(const FactRow&) const = default;
};
// The facts side by side in `room`: each at its own width, `gap` apart, while that fits; else the
// gap closes up, down to `closest`, so that every fact still keeps its line. Only when even that
// is too little do the facts that may wrap give way: those narrower than an even share of what
// the others leave keep their width and the wider ones share the rest evenly, none narrower than
// its widest word while the row holds every widest word; where it does not, each takes the same
// part of its widest word. A fact that may not wrap always keeps its width.
FactRow coverFactWidths(const std::vector<FactNeed>& facts, double room, double gap, double closest);
// How a ring or element at height y fades on the cover: 1 above 470, to nothing at 740.
double coverFade(double y);

// ---- Summary ----

std::string summaryHeadline(const ReportContent& c);
// Addresses that answered 400 or more, from the status-code counts.
std::int64_t summaryErrors(const CrawlReport& report);
InkColor healthColor(std::optional<std::int64_t> health);
// "Site health: good".
std::string healthLine(const CrawlReport& report);
struct Figure {
    std::string value;
    std::string label;
    std::string detail;
    bool operator==(const Figure&) const = default;
};
std::vector<Figure> summaryFigures(const ReportContent& c);
// The top of the contents list for `entries` entries; the heading stands 36 above it.
double contentsTop(std::size_t entries);

// ---- Fix first ----

std::string fixFirstIntro(bool hasProblems);
inline constexpr const char* fixFirstNothing =
    "The notices later in this report are worth a look, but none of them counts as an issue.";
// The footnote for problem kinds that did not fit; empty for none.
std::string fixFirstFootnote(const ReportContent& c, std::int64_t remaining);
std::string fixFirstFix(const ReportContent& c, const std::string& type);
// Effort and page: "Quick fix · page 7".
std::string fixFirstEffort(const ReportContent& c, const std::string& type, const std::map<std::string, int>& numbers);

// ---- Problem head ----

struct ProblemHeadText {
    std::string lead;
    std::string why;
    std::string meta;
    std::vector<std::string> steps;
    std::optional<std::string> example;
    std::optional<std::string> practice;
    std::string addressNote;
    double countSize = 78;
    // The big figure and the word under it; a finding about the site as a whole has no figure,
    // only "site-wide".
    std::string count;
    std::string countUnit;
    bool operator==(const ProblemHeadText&) const = default;
};
ProblemHeadText problemHead(const ReportContent& c, const IssueGroup& group, const ReportList& list);

// ---- Responses ----

struct Slice {
    std::string label;
    std::int64_t count = 0;
    InkColor color;
    bool operator==(const Slice&) const = default;
};
// The addresses whose status label reads as a whole number in [from, to).
std::int64_t statusCodes(const CrawlReport& report, std::int64_t from, std::int64_t to);
std::vector<Slice> responseSlices(const CrawlReport& report);
std::vector<Slice> indexSlices(const CrawlReport& report);
std::string responsesLead(const ReportContent& c);
std::string responsesNote(const ReportContent& c);

// ---- Coverage ----

struct CoverageRow {
    std::string name;
    std::string meaning;
    double fraction = 0;
    std::string percent;
    std::string counts;
    bool operator==(const CoverageRow&) const = default;
};
std::vector<CoverageRow> coverageRows(const ReportContent& c);
inline constexpr const char* coverageLead =
    "How much of the site each signal reaches. Every figure is one count divided by another, with both shown.";

// ---- Method ----

// The label and value rows, in order; `startedDate` is the start in the user's date and time form.
std::vector<Fact> methodRows(const ReportContent& c, const std::string& startedDate);

// ---- List heads ----

inline constexpr const char* speedTitle = "Pages to look at";
inline constexpr const char* speedLead =
    "The slowest pages to answer, and well-linked pages that sit deeper than they need to.";
std::string speedNote(const ReportContent& c);
inline constexpr const char* noticesTitle = "Notices";
inline constexpr const char* noticesLead = "Worth knowing, but not counted as issues or in site health. The pages "
                                           "behind each one are in Kelmar and in the Issues CSV.";

} // namespace talvix::ReportText
