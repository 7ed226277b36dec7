#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Insights/LinkInsights/CrawlComparison.h"
#include "TalvixCore/Screens/History/ChangeTone.h"
#include "TalvixCore/Screens/History/NumberStyle.h"

// What the compare screen shows of a comparison (the chosen crawl before, the open crawl after):
// pure values its sections only paint.
namespace talvix::CompareFigures {

struct Delta {
    std::string title;
    std::string before;
    std::string after;
    std::string unit;
    // "no change" or the signed difference.
    std::string change;
    ChangeTone tone = ChangeTone::neutral;
    bool operator==(const Delta&) const = default;
};

// One summary cell: `higherIsBetter` absent for a neutral figure, whose change is never coloured.
Delta delta(const std::string& title, std::int64_t before, std::int64_t after, std::optional<bool> higherIsBetter,
            const std::string& unit, const NumberStyle& style);
// Site health (0 when absent), HTML pages (neutral), issues, critical and the median response in
// whole milliseconds (`Studio::milliseconds`).
std::vector<Delta> summary(const CrawlComparison& comparison, const NumberStyle& style);

// A line above the figures when the two crawls rendered JavaScript differently, in whole or in
// part ("JavaScript: the earlier crawl was not rendered, this one partly rendered. …"): figures
// read from the pages can change for that alone. None when both were rendered alike.
std::optional<std::string> renderingNote(const CrawlSession& before, const CrawlSession& after);

struct Findings {
    std::string title;
    std::string count;
    // The card's colour when it counts something (worsening for new, improvement for fixed);
    // neutral for none.
    ChangeTone tone = ChangeTone::neutral;
    std::string detail;
    bool operator==(const Findings&) const = default;
};
std::vector<Findings> findings(const CrawlComparison& comparison, const NumberStyle& style);

struct IssueRow {
    std::string type;
    SeverityMark mark = SeverityMark::other;
    std::string before;
    std::string after;
    // The signed change or the em dash, toned as findings (`findingsTone`).
    std::string change;
    ChangeTone tone = ChangeTone::neutral;
    bool operator==(const IssueRow&) const = default;
};
// Every type counted in either crawl, in the comparison's order.
std::vector<IssueRow> issueRows(const CrawlComparison& comparison, const NumberStyle& style);

// The Pages card's three lists: "status", "added", "removed".
struct PageRow {
    std::string url;
    std::string detail;
    bool operator==(const PageRow&) const = default;
};
struct PageTab {
    std::string value;
    std::string title;
    std::vector<PageRow> rows;
    // "Showing 200 of N." when the full count is above 200.
    std::optional<std::string> note;
    // Its rows open the page inspector (the removed pages are not in the open crawl).
    bool opensPages = true;
    bool operator==(const PageTab&) const = default;
};
inline constexpr std::size_t shownPages = 200;
std::vector<PageTab> pageTabs(const CrawlComparison& comparison, const NumberStyle& style);

} // namespace talvix::CompareFigures
