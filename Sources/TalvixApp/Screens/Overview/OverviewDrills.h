#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "TalvixApp/Model/PagesPreset.h"
#include "TalvixApp/Model/Route.h"

namespace talvix {

class CrawlModel;

// Where a clicked figure of the dashboard leads: a screen, and for the pages browser the canned
// view it opens with and the issue type it keeps.
struct OverviewDrill {
    Route route = Route::Screen::pages;
    std::optional<PagesPreset> preset;
    std::optional<std::string> issueFilter;

    // For the pages browser, sets the preset and the issue filter (clearing a stale one) and only
    // then the route: the shell builds the next screen while the route changes, and that screen
    // reads both as it appears. Any other screen only gets the route.
    void run(CrawlModel& model) const;

    bool operator==(const OverviewDrill&) const = default;
};

// The drill-downs of the dashboard's figures, as tables: the summary's numbers, the ratios, the
// crawl details' charts and rows (the at-a-glance rings use the same ones), and the issue detail.
namespace OverviewDrills {

// A headline number, by its label; none for a label without one.
std::optional<OverviewDrill> summary(std::string_view label);
// A ratio row, by the ratio's name; none for a name without a preset.
std::optional<OverviewDrill> ratio(std::string_view name);
const std::map<std::string, PagesPreset, std::less<>>& ratioPresets();

// The legend row of a status-code slice: the status class of the label's first character (2 when
// it is not a digit).
OverviewDrill statusSlice(std::string_view label);
// A code clicked in the status bar.
OverviewDrill statusCode(std::int64_t code);
// The blocked-by-robots row: every blocked page carries the robots notice, so the preset keeps
// that issue type itself.
OverviewDrill robots();
// Any column of the server-response chart.
OverviewDrill slowestFirst();
// A click-depth column: its depth when the label is a whole number, else the deep tail.
OverviewDrill depthColumn(std::string_view label);
OverviewDrill singleInlink();
// "Potentially indexable", "Canonicalised elsewhere", "noindex", "Not 2xx".
std::optional<OverviewDrill> indexability(std::string_view label);
// "In sitemap and crawled", "Indexable, not in sitemap", "In sitemap, not linked".
std::optional<OverviewDrill> sitemap(std::string_view label);
// The content-type slices: "HTML" its pages, a kind of file ("Scripts") the files of that kind.
OverviewDrill contentSlice(std::string_view label);

// The issue detail's rows and its link to every page with the issue.
OverviewDrill inspect(const std::string& url);
OverviewDrill allPagesWith(const std::string& issueType);

inline constexpr std::string_view robotsIssue = "Robots restriction";

} // namespace OverviewDrills

} // namespace talvix
