#pragma once

#include <optional>

#include <QRectF>

#include "TalvixApp/Studio/DynamicColor.h"

class QPainter;

namespace talvix {

// A horizontal capsule bar: an optional full-width track and, from the leading edge, a bar as
// wide as the fraction (held to 0…1; no number counts as 0) of the width, but never narrower
// than `minimum` points. Paints on any QPainter; `MeterView` animates it.
struct Meter {
    double fraction = 0;
    DynamicColor color;
    std::optional<DynamicColor> track;
    double minimum = 0;

    // The bar's width in a meter `width` wide when `shown` of it is drawn.
    double barWidth(double width, double shown) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance, double shown) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
    {
        paint(painter, rect, appearance, fraction);
    }

    bool operator==(const Meter&) const = default;
};

} // namespace talvix
