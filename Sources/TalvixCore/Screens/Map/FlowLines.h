#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Screens/Map/MapGeometry.h"

namespace talvix {

// The line breaking of a wrapping row (legends, chip rows): children side by side in their
// order, a new line when the next child would cross the width; the first child of a line never
// wraps however wide it is. Lines are aligned to the leading edge, children to the line's top.
struct FlowLines {
    // The size the row needs: the widest line (at most `width`) by the lines' heights with
    // `lineSpacing` between them; no width means one line.
    static MapSize size(const std::vector<MapSize>& children, std::optional<double> width, double spacing,
                        double lineSpacing);
    // The top-left corner of every child laid out from (left, top), breaking at `right`.
    static std::vector<MapPoint> place(const std::vector<MapSize>& children, double left, double top, double right,
                                       double spacing, double lineSpacing);
};

} // namespace talvix
