/*
 * Breaks a row of children into lines, once to measure it and once to place it. Both walks use the
 * same wrapping rule, so a change to one must be made in the other.
 */
#include "TalvixCore/Screens/Map/FlowLines.h"

#include <algorithm>
#include <limits>

namespace talvix {

MapSize FlowLines::size(const std::vector<MapSize>& children, std::optional<double> width, double spacing,
                        double lineSpacing)
{
    const double available = width.value_or(std::numeric_limits<double>::infinity());
    double x = 0, lineHeight = 0, finished = 0, widest = 0;
    for (const MapSize& child : children) {
        // Widths 40, 40, 40 with spacing 10 in a width of 100: the second ends at 90, the third
        // would end at 140 and wraps.
        if (x > 0 && x + child.width > available) {
            finished += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        // Taken before the spacing is added, so no gap trails the line.
        widest = std::max(widest, x + child.width);
        x += child.width + spacing;
        lineHeight = std::max(lineHeight, child.height);
    }
    return {std::min(available, widest), finished + lineHeight};
}

std::vector<MapPoint> FlowLines::place(const std::vector<MapSize>& children, double left, double top, double right,
                                       double spacing, double lineSpacing)
{
    std::vector<MapPoint> corners;
    double x = left, y = top, lineHeight = 0;
    for (const MapSize& child : children) {
        if (x > left && x + child.width > right) {
            y += lineHeight + lineSpacing;
            x = left;
            lineHeight = 0;
        }
        corners.push_back({x, y});
        x += child.width + spacing;
        lineHeight = std::max(lineHeight, child.height);
    }
    return corners;
}

} // namespace talvix
