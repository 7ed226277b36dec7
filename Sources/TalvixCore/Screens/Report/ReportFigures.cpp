/*
 * Turns counts and page widths into chart measurements. Segments are laid out left to right in one
 * pass, after a first pass has fixed how much width remains to share. Bar heights are scaled
 * against a top count that callers can take from the largest value.
 */
#include "TalvixCore/Screens/Report/ReportFigures.h"

#include <algorithm>

namespace talvix::ReportFigures {

std::vector<Segment> splitSegments(const std::vector<ReportText::Slice>& parts, double width)
{
    std::int64_t total = 0;
    std::size_t shown = 0;
    for (const auto& part : parts)
        if (visible(part)) {
            total += part.count;
            ++shown;
        }
    total = std::max<std::int64_t>(total, 1);
    const double n = static_cast<double>(shown);
    // Counts 6, 3 and 1 in a width of 127 leave 127 - 6 - 21 = 100 free, so the widths are 67, 37
    // and 17, at 0, 70 and 110.
    const double free = std::max(0.0, width - splitGap * std::max(0.0, n - 1) - splitMinimum * n);
    std::vector<Segment> segments;
    double x = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!visible(parts[k])) continue;
        const double w = splitMinimum + free * static_cast<double>(parts[k].count) / static_cast<double>(total);
        segments.push_back({k, x, w});
        x += w + splitGap;
    }
    return segments;
}

std::int64_t barsTop(const std::vector<Distribution>& values)
{
    std::int64_t top = 1;
    for (const auto& value : values) top = std::max(top, value.count);
    return top;
}

double barHeight(std::int64_t count, std::int64_t top)
{
    return std::max(static_cast<double>(count) * barsTallest / static_cast<double>(std::max<std::int64_t>(top, 1)), 3.0);
}

double barColumnWidth(std::size_t columns, double width)
{
    if (columns == 0) return 0;
    const double n = static_cast<double>(columns);
    return std::max(0.0, (width - barsGap * (n - 1)) / n);
}

double browserFrameHeight(double width, double imageWidth, double imageHeight)
{
    // Negated comparisons also catch a NaN size.
    if (!(imageWidth > 0) || !(imageHeight > 0)) return windowBarHeight;
    return windowBarHeight + width * imageHeight / imageWidth;
}

} // namespace talvix::ReportFigures
