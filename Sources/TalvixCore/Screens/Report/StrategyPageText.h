#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Support/DateStyle.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportInk.h"
#include "TalvixCore/Screens/Report/ReportText.h"

// The sentences, rows and scales of the printed content-strategy pages (what the site publishes,
// its sections, its pace, its funnel and its gaps against a competitor), apart from their
// drawing. Counts take the content's digit grouping; month names the given date style, in UTC,
// since the strategy's months and dates are UTC calendar dates.
namespace talvix::ReportText {

// "9,999", "10k", "999k", "1.0M": the short count of topic and word totals.
std::string compact(const ReportContent& c, std::int64_t count);
// "Mar 2024".
std::string monthYear(Date date, const DateStyle& dates);

// One ranked line: name over an optional detail, a share bar, a figure and a faint note.
struct RankRowText {
    std::string name;
    std::string detail;
    double fraction = 0;
    std::string value;
    std::string note;
    InkColor color = ReportInk::teal;
    bool operator==(const RankRowText&) const = default;
};

// ---- Month-by-month chart ----

// The greatest month count, published or updated; 1 when there is none or it is below 1.
std::int64_t monthsPeak(const std::vector<ContentStrategy::Month>& months);
// The peak's line over the bars: "1,240 a month".
std::string peakLine(const ReportContent& c, std::int64_t peak);
// A bar's height under a 170-point peak: none for 0, at least 2 for any pages.
double monthBarHeight(std::int64_t count, std::int64_t peak);
// The label under each month: every third month's short name, with " ’yy" on the first and on
// January; the rest empty.
std::vector<std::string> monthLabels(const std::vector<ContentStrategy::Month>& months, const DateStyle& dates);

// ---- What the site publishes ----

struct TopicsPageText {
    std::string lead;
    std::vector<Figure> figures;
    std::vector<RankRowText> rows;
    bool operator==(const TopicsPageText&) const = default;
};
TopicsPageText topicsPage(const ReportContent& c, const ContentStrategy& s);
inline constexpr const char* topicsNone = "No topic has enough pages to show. Small sites may have none.";
inline constexpr const char* topicsNote =
    "Phrases match literally, with plurals folded, so related wording counts as separate topics unless the site "
    "groups it. \u201CIn 90 days\u201D counts pages the site dates within the 90 days before the crawl. Every topic and "
    "its pages are in Kelmar\u2019s Content strategy screen and its CSV export.";

// ---- Sections and page templates ----

struct TemplateRowText {
    std::string pattern;
    std::string shape;
    std::string pages;
    bool operator==(const TemplateRowText&) const = default;
};
struct SectionsPageText {
    std::string lead;
    std::vector<RankRowText> sections;
    // None without templates: no heading, no rows, no closing note.
    std::optional<std::vector<TemplateRowText>> templates;
    bool operator==(const SectionsPageText&) const = default;
};
SectionsPageText sectionsPage(const ReportContent& c, const ContentStrategy& s, const DateStyle& dates);
inline constexpr const char* templatesNote =
    "\u201C\u2026\u201D is the part that changes from page to page, taken from each page\u2019s own address.";

// ---- How often it publishes ----

struct PublishingPageText {
    std::string lead;
    // Two rows of three.
    std::vector<Figure> figures;
    // What stands in place of the month chart when none of its months shows a page.
    std::optional<std::string> monthsEmpty;
    // "Recent focus" or "Gone quiet"; none when neither list has topics.
    std::optional<std::string> listHeading;
    std::vector<RankRowText> rows;
    std::string note;
    bool operator==(const PublishingPageText&) const = default;
};
PublishingPageText publishingPage(const ReportContent& c, const ContentStrategy& s, const DateStyle& dates);
// "—", "<1 day", else the rounded days (halves away from zero).
std::string medianGapText(const ReportContent& c, std::optional<double> days);

// ---- The funnel ----

struct FunnelStageText {
    // The label in the band: stage name and its figures.
    std::string band;
    std::string bandFigures;
    // The entry beside the funnel.
    std::string title;
    std::string detail;
    std::string pages;
    // Learning and comparing only.
    std::optional<std::string> onward;
    bool operator==(const FunnelStageText&) const = default;
};
struct DeadEndText {
    std::string address;
    std::string stage;
    bool operator==(const DeadEndText&) const = default;
};
struct FunnelPageText {
    std::string lead;
    std::array<double, 3> fills{};
    std::optional<std::array<double, 3>> rival;
    std::array<FunnelStageText, 3> stages;
    std::string deadEndHeading;
    // The five best-linked dead ends; none when there are none (the page then says so).
    std::vector<DeadEndText> deadEnds;
    std::string note;
    bool operator==(const FunnelPageText&) const = default;
};
FunnelPageText funnelPage(const ReportContent& c, const ContentStrategy& s, const ContentStrategy* other);
inline constexpr const char* noDeadEnds = "Every learning and comparing page links on to a later stage.";

// ---- Competitor analysis ----

struct GapsPageText {
    std::string lead;
    std::vector<Figure> figures;
    std::string otherHeading;
    // The "None: …" line under a heading whose list is empty.
    std::optional<std::string> otherNone;
    std::vector<RankRowText> otherRows;
    std::string ownHeading;
    std::optional<std::string> ownNone;
    std::vector<RankRowText> ownRows;
    bool operator==(const GapsPageText&) const = default;
};
GapsPageText gapsPage(const ReportContent& c, const ContentStrategy& s, const ContentStrategy& other,
                      const ContentGaps& gaps);
inline constexpr const char* gapsNote =
    "Matching is literal, with plurals folded. A crawl that stopped early can make a topic look missing. Every gap, "
    "with the questions, templates and formats each site has, is in Kelmar\u2019s Content strategy screen and its CSV "
    "export.";

} // namespace talvix::ReportText
