#pragma once

#include <QPainterPath>
#include <QRectF>

namespace talvix::Studio {

// A rounded rectangle whose corners ease into the straight edges (the curvature starts near zero
// instead of jumping to 1/radius), which reads smoother than circular corners. Each corner is one
// cubic that reaches as deep into the corner as a circular arc of `radius` would; a radius of half
// the shorter side gives a capsule.
QPainterPath continuousRect(const QRectF& rect, double radius);

// The same shape as a capsule (radius half the shorter side).
QPainterPath capsule(const QRectF& rect);

// The rectangle and radius for a border of `width` drawn wholly inside the shape's edge.
QRectF insetForStroke(const QRectF& rect, double width);
double radiusForStroke(double radius, double width);

} // namespace talvix::Studio
