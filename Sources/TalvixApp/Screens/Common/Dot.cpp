/*
 * Paints an antialiased circle filling a fixed square, its colour resolved at paint time for the
 * look the widget is then in.
 */
#include "TalvixApp/Screens/Common/Dot.h"

#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

Dot::Dot(double diameter, DynamicColor color, QWidget* parent) : QWidget(parent), color_(color)
{
    // Rounds to whole points: a diameter of 7.5 gives a side of 8.
    const int side = static_cast<int>(std::lround(diameter));
    setFixedSize(side, side);
}

void Dot::setColor(DynamicColor color)
{
    if (color == color_) return;
    color_ = color;
    update();
}

void Dot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_.resolve(Theme::appearanceOf(this)));
    painter.drawEllipse(QRectF(rect()));
}

} // namespace talvix
