#pragma once

#include <vector>

#include <QMarginsF>
#include <QRectF>

#include "TalvixApp/Studio/DynamicColor.h"

class QPainter;

namespace talvix::Studio {

// A soft shadow of a continuous rounded rectangle: its colour, blur radius and offset in points.
struct ShadowStyle {
    DynamicColor color;
    double blur = 0;
    double dx = 0;
    double dy = 0;

    // How far beyond the shape's edges the shadow paints.
    QMarginsF reach() const;
    bool operator==(const ShadowStyle&) const = default;
};

// How far a set of shadows reaches beyond the shape, on each side the furthest of them.
QMarginsF reachOf(const std::vector<ShadowStyle>& shadows);

// Paints the shadow of the shape on any painter. Blurred images are made once per shape size,
// radius, blur, colour and pixel ratio and reused (large shapes reuse one small nine-slice tile),
// so animating or repainting never blurs again. Safe from any thread. `hidden` is an area that
// opaque painting will cover afterwards: the tile's flat middle is not filled where it lies
// wholly inside it, which spares a large card a fill of its whole area on every frame.
void paintShadow(QPainter& painter, const QRectF& shape, double radius, const ShadowStyle& style,
                 Appearance appearance, const QRectF& hidden = {});

} // namespace talvix::Studio
