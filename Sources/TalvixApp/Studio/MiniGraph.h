#pragma once

#include <vector>

#include <QPointF>
#include <QRectF>

#include "TalvixApp/Studio/DynamicColor.h"

class QPainter;

namespace talvix {

// A sparkline: the values left to right on a scale from zero to their peak, the peak touching
// 1 point below the top and zero 1 point above the bottom; optionally the area under the line
// with a fading fill. Fewer than two values draw nothing; negative values fall below the frame's
// inset unclamped. Paints on any QPainter.
struct MiniGraph {
    std::vector<double> values;
    DynamicColor color;
    bool fill = false;

    // The line's points in a frame of `width` × `height` (empty below two values).
    static std::vector<QPointF> points(const std::vector<double>& values, double width, double height);

    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;

    bool operator==(const MiniGraph&) const = default;
};

} // namespace talvix
