/*
 * Paints a floating panel in two steps, the card fill and then its border. The material affects
 * only the fill's strength; the border keeps its own colour.
 */
#include "TalvixApp/Studio/Material.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix::Studio {

void paintPanel(QPainter& painter, const QRectF& rect, double radius, Material material, DynamicColor border,
                Appearance appearance)
{
    const double strength = material == Material::ultraThin ? 0.72 : material == Material::regular ? 0.94 : 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect, radius), redSurface.panel.opacity(strength).resolve(appearance));
    // Stroked after the fill, so that the fill does not cover it.
    painter.strokePath(continuousRect(insetForStroke(rect, 1), radiusForStroke(radius, 1)), QPen(border.resolve(appearance), 1));
    painter.restore();
}

} // namespace talvix::Studio
