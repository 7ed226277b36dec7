/*
 * Both shadows and the body are painted from the same rectangle and radius, so their outlines
 * agree. paintCard() goes from back to front: shadows, panel fill, border, rim light. Callers that
 * need the layers apart can use the parts on their own.
 */
#include "TalvixApp/Studio/CardSurface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "TalvixApp/Studio/ContinuousShape.h"

namespace talvix::Studio {

QMarginsF cardShadowReach()
{
    // Has to list the same shadows that paintStudioShadow() draws, or the reserved room no longer
    // matches.
    return reachOf({contactShadow, ambientShadow});
}

void paintStudioShadow(QPainter& painter, const QRectF& shape, double radius, Appearance appearance)
{
    paintShadow(painter, shape, radius, contactShadow, appearance);
    paintShadow(painter, shape, radius, ambientShadow, appearance);
}

void paintEdgeLight(QPainter& painter, const QRectF& rect, double radius, Appearance appearance)
{
    const QColor top = edgeLight.resolve(appearance);
    if (top.alpha() == 0) return;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    // The same colour at zero alpha, so that the fade changes opacity and not hue. On a card 100
    // high the light starts full at the top and is gone 45 below it.
    QColor clear = top;
    clear.setAlpha(0);
    gradient.setColorAt(0.45, clear);
    gradient.setColorAt(1, clear);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawPath(continuousRect(insetForStroke(rect, 1), radiusForStroke(radius, 1)));
    painter.restore();
}

void paintCardBody(QPainter& painter, const QRectF& rect, double radius, Appearance appearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect, radius), redSurface.panel.resolve(appearance));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line.resolve(appearance), 1));
    painter.drawPath(continuousRect(insetForStroke(rect, 1), radiusForStroke(radius, 1)));
    painter.restore();
    // Comes last because the rim light runs along the same inset path as the border and has to lie
    // over it.
    paintEdgeLight(painter, rect, radius, appearance);
}

void paintCard(QPainter& painter, const QRectF& rect, double radius, Appearance appearance)
{
    paintStudioShadow(painter, rect, radius, appearance);
    paintCardBody(painter, rect, radius, appearance);
}

} // namespace talvix::Studio
