/*
 * Paints the shared look of the input fields: a tinted halo outside the field and a filled,
 * bordered panel inside it. FieldHalo keeps its colour and asks for a refresh only when that
 * changes, while the panel function keeps no state and takes its border colour from the caller.
 */
#include "TalvixApp/Screens/NewCrawl/FieldChrome.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

FieldHalo::FieldHalo(QWidget* field) : Overhang(field), color_(Studio::red.accent.opacity(0.14)) {}

void FieldHalo::setColor(DynamicColor color)
{
    if (color == color_) return;
    color_ = color;
    refresh();
}

void FieldHalo::paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The halo is a tint of the screen: the map behind the form does not show through it.
    const QPainterPath halo = Studio::continuousRect(targetRect.adjusted(-5, -5, 5, 5), 20);
    // The opaque background goes down first, because the tint is translucent.
    painter.fillPath(halo, Studio::bg.resolve(appearance));
    painter.fillPath(halo, color_.resolve(appearance));
    painter.restore();
}

void paintFieldPanel(QPainter& painter, const QRectF& rect, DynamicColor border, Appearance appearance)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(rect, 16), Studio::redSurface.panel.resolve(appearance));
    painter.setPen(QPen(border.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    // The path is inset for the pen, so the stroke stays within rect and is not clipped at the
    // widget's edge.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(rect, 1), Studio::radiusForStroke(16, 1)));
}

} // namespace talvix
