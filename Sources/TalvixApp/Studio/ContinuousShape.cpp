#include "TalvixApp/Studio/ContinuousShape.h"

#include <algorithm>
#include <cmath>

namespace talvix::Studio {
namespace {

// How far along each edge a corner reaches, in radii. Long enough for the curve to leave the
// edge almost flat, short enough for the cubic to stay inside the corner.
constexpr double cornerReach = 1.6;
// Depth of a circular corner at its middle, as a fraction of its radius: 1 − 1/√2.
constexpr double circularDepth = 0.29289321881345254;

} // namespace

QPainterPath continuousRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0) return path;
    const double half = std::min(rect.width(), rect.height()) / 2;
    const double r = std::clamp(radius, 0.0, half);
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    const double reach = std::min(cornerReach * r, half);
    // The cubic's midpoint lies at 0.5·reach − 0.375·handle from the corner along each axis;
    // choosing the handle so that equals the circular depth keeps the visual radius.
    const double handle = (0.5 * reach - circularDepth * r) / 0.375;
    const double x0 = rect.left(), y0 = rect.top(), x1 = rect.right(), y1 = rect.bottom();

    path.moveTo(x0 + reach, y0);
    path.lineTo(x1 - reach, y0);
    path.cubicTo(x1 - reach + handle, y0, x1, y0 + reach - handle, x1, y0 + reach);
    path.lineTo(x1, y1 - reach);
    path.cubicTo(x1, y1 - reach + handle, x1 - reach + handle, y1, x1 - reach, y1);
    path.lineTo(x0 + reach, y1);
    path.cubicTo(x0 + reach - handle, y1, x0, y1 - reach + handle, x0, y1 - reach);
    path.lineTo(x0, y0 + reach);
    path.cubicTo(x0, y0 + reach - handle, x0 + reach - handle, y0, x0 + reach, y0);
    path.closeSubpath();
    return path;
}

QPainterPath capsule(const QRectF& rect)
{
    return continuousRect(rect, std::min(rect.width(), rect.height()) / 2);
}

QRectF insetForStroke(const QRectF& rect, double width)
{
    const double inset = width / 2;
    return rect.adjusted(inset, inset, -inset, -inset);
}

double radiusForStroke(double radius, double width)
{
    return std::max(0.0, radius - width / 2);
}

} // namespace talvix::Studio
