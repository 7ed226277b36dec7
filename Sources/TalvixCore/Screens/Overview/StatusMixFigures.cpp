/*
 * Shares a bar's width among status codes by their counts.
 */
#include "TalvixCore/Screens/Overview/StatusMixFigures.h"

#include <algorithm>

namespace talvix {

std::vector<double> StatusMixFigures::segmentWidths(const std::vector<Distribution>& codes, double width)
{
    std::int64_t total = 0;
    for (const Distribution& code : codes)
        total += code.count;
    const double denominator = total < 2 ? 1.0 : static_cast<double>(total);
    // One gap is taken off per segment, the last included: width 100 with counts 3 and 1 leaves
    // 96, giving 72 and 24.
    const double room = width - spacing * static_cast<double>(codes.size());
    std::vector<double> widths;
    widths.reserve(codes.size());
    for (const Distribution& code : codes)
        widths.push_back(std::max(minimum, static_cast<double>(code.count) * room / denominator));
    return widths;
}

} // namespace talvix
