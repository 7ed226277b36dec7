#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Screens/Report/RadialMap.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportText.h"

// The sentences and rules of the pages about the site itself: first impressions, sharing, the
// map, internal authority, page weight and AI crawlers. Counts take the content's grouping.
namespace talvix::ReportText {

// ---- First impressions ----

std::string firstImpressionsLead(bool hasShots);
std::string firstImpressionsNote(bool hasShots);
// The phone's left edge on the screenshot stage: beside the browser window, or centred alone.
double phoneLeft(bool withDesktop);
inline constexpr double phoneScreenWidth = 132;
// The phone screenshot's height at 132 points wide; none for an image without a size.
double phoneScreenHeight(double imageWidth, double imageHeight);

// ---- Sharing ----

std::string sharingLead(const ReportContent& c);
std::optional<std::string> sharingPractice();

// ---- Map ----

std::string mapLead(const ReportContent& c);
std::string mapNote(const ReportContent& c, const RadialMap& map);
// Lines and dots thin out as the map fills: line width and dot scale for `dots` dots.
struct MapScale {
    double line = 0.8;
    double dot = 1;
    bool operator==(const MapScale&) const = default;
};
MapScale mapScale(std::size_t dots);
// The red ring around a critical dot of base radius `size`, at dot scale `scale`.
struct CriticalRing {
    double radius = 0;
    double width = 0;
    bool operator==(const CriticalRing&) const = default;
};
CriticalRing criticalRing(double size, double scale);
// Rings drawn for `levels` levels: at least one.
int mapRings(int levels);
// Rows of each of the legend's two columns; the left one takes the odd entry.
std::size_t legendRows(std::size_t entries);

// ---- Authority ----

inline constexpr const char* authorityLead =
    "Links pass importance from page to page. This is how it moves between the site’s sections.";
inline constexpr double authorityFrame = 800;
// The sheet's 794 points print 595 wide on A4; no printed text is smaller than 7 points.
inline constexpr double printedScale = 595.0 / 794.0;
inline constexpr double smallestPrintedText = 7;
// The smallest type the drawing may use when it is scaled by `zoom`: the whole number of points
// that prints at 7 points or more.
double authoritySmallestText(double zoom);
// The largest scale at which the drawing, laid out at 666 ÷ scale wide, stays within 800 points;
// 0.94 when none does. `heightAt` measures the drawing at a layout width, for that scale (whose
// smallest type it follows).
double authorityZoom(const std::function<double(double width, double zoom)>& heightAt);

// ---- Weight ----

std::string weightLead(const ReportContent& c);
// HTML pages first, then each file kind coloured by its position.
std::vector<Slice> fileSlices(const CrawlReport& report);
struct NetworkTime {
    std::string name;
    double seconds = 0;
    std::string text;
    // Of the longest time, which is at least half a second.
    double fraction = 0;
    bool operator==(const NetworkTime&) const = default;
};
std::vector<NetworkTime> networkTimes(const ReportContent& c);
std::vector<Figure> weightFigures(const ReportContent& c);
inline constexpr const char* weightNote = "Estimated download time for the typical page with its own files. It isn’t a "
                                          "measured load, and files from other websites aren’t included.";

// ---- AI crawlers and answers ----

struct CrawlerRow {
    std::string agent;
    // "Owner · purpose".
    std::string detail;
    std::string access;
    InkColor color;
    bool operator==(const CrawlerRow&) const = default;
};
std::vector<CrawlerRow> crawlerRows(const ReportContent& c);
// Crawlers whose access is not exactly "allowed".
std::int64_t restrictedCrawlers(const ReportContent& c);
std::string answersLead(const ReportContent& c);
// The llms.txt figure's value and detail.
std::pair<std::string, std::string> llmsFigure(const ReportContent& c);
std::vector<Figure> answersFigures(const ReportContent& c);
std::optional<std::string> answersPractice(const ReportContent& c);

} // namespace talvix::ReportText
