/*
 * Supplies the two parts of the lacquer finish: a shadow scaled from the glow, and a rim stroke
 * that fades downwards.
 */
#include "TalvixApp/Studio/Lacquer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "TalvixApp/Studio/ContinuousShape.h"

namespace talvix::Studio {

ShadowStyle lacquerShadow(double glow)
{
    // A glow of 12 gives a blur of 6 and a drop of 4.
    return {DynamicColor::fixed(0x000000, 0.28), glow * 0.5, 0, glow / 3};
}

void paintLacquerGloss(QPainter& painter, const QRectF& rect, double radius)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, QColor(255, 255, 255, qRound(0.26 * 255)));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    QPen pen(QBrush(gradient), 1);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    // A stroke straddles its path, so path and radius are adjusted to keep the line inside the
    // rectangle.
    painter.drawPath(continuousRect(insetForStroke(rect, 1), radiusForStroke(radius, 1)));
    painter.restore();
}

} // namespace talvix::Studio
