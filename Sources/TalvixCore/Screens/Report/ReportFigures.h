#pragma once

#include <cstdint>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"
#include "TalvixCore/Screens/Report/ReportText.h"

// The geometry of the report's charts, apart from their drawing: where a split bar's segments
// go, how tall a column of a bar chart is and how tall a framed screenshot stands.
namespace talvix::ReportFigures {

inline constexpr double splitBarHeight = 38;
inline constexpr double splitGap = 3;
inline constexpr double splitMinimum = 7;
inline constexpr double barsHeight = 192;
inline constexpr double barsGap = 10;
inline constexpr double barsTallest = 140;
inline constexpr double windowBarHeight = 30;

// One drawn segment of a split bar: the slice it shows, its left edge and its width.
struct Segment {
    std::size_t slice = 0;
    double x = 0;
    double width = 0;
    bool operator==(const Segment&) const = default;
};
// The slices with a count above 0, in order, 3 apart along `width`: each is 7 wide plus its
// share of what is left, so a few slices fill the width exactly and many in a narrow bar each
// keep 7 and run past it.
std::vector<Segment> splitSegments(const std::vector<ReportText::Slice>& parts, double width);
// Whether a slice appears in the bar and its legend.
inline bool visible(const ReportText::Slice& slice) { return slice.count > 0; }

// The count the tallest column stands for: the largest count, at least 1.
std::int64_t barsTop(const std::vector<Distribution>& values);
// A column's bar: 140 for the top count, the rest in proportion, never below a 3-point stub.
double barHeight(std::int64_t count, std::int64_t top);
// The width of each of `columns` columns sharing `width`, 10 apart.
double barColumnWidth(std::size_t columns, double width);

// A framed screenshot `width` wide: the window bar, then the image at that width with its
// proportions kept. An image without a size has no proportions, so the frame is its bar alone.
double browserFrameHeight(double width, double imageWidth, double imageHeight);

} // namespace talvix::ReportFigures
