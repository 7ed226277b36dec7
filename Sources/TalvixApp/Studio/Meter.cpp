/*
 * Draws a meter as two capsules, the optional track first and the bar over it.
 */
#include "TalvixApp/Studio/Meter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"

namespace talvix {

double Meter::barWidth(double width, double shown) const
{
    // NaN is tested first because clamp would pass it through.
    const double clamped = std::isnan(shown) ? 0 : std::clamp(shown, 0.0, 1.0);
    // With a width of 200 and a minimum of 4, a share of 0.01 gives 2 and is raised to 4.
    return std::max(minimum, clamped * width);
}

void Meter::paint(QPainter& painter, const QRectF& rect, Appearance appearance, double shown) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (track) painter.fillPath(Studio::capsule(rect), track->resolve(appearance));
    const QRectF bar(rect.left(), rect.top(), barWidth(rect.width(), shown), rect.height());
    painter.fillPath(Studio::capsule(bar), color.resolve(appearance));
    painter.restore();
}

} // namespace talvix
