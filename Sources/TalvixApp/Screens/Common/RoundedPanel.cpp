/*
 * Fills the widget's whole rect and draws the optional hairline over it, resolving both colours at
 * each paint, so a setter only stores its value and asks for a repaint.
 */
#include "TalvixApp/Screens/Common/RoundedPanel.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

RoundedPanel::RoundedPanel(QWidget* parent, double radius) : QWidget(parent), radius_(radius) {}

void RoundedPanel::setFill(DynamicColor fill)
{
    fill_ = fill;
    update();
}

void RoundedPanel::setBorder(std::optional<DynamicColor> border)
{
    border_ = border;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = Theme::appearanceOf(this);
    painter.fillPath(Studio::continuousRect(QRectF(rect()), radius_), fill_.resolve(look));
    if (!border_) return;
    painter.setPen(QPen(border_->resolve(look), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a unit in, the 1-wide pen stays inside the widget; a radius of 16 becomes 15.5 to
    // follow the fill.
    painter.drawPath(Studio::continuousRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5));
}

} // namespace talvix
