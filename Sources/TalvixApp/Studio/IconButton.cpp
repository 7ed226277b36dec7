/*
 * Draws the button by hand: the constructor fixes the clickable area, and each paint centres the
 * icon in it. The colour is resolved anew at every paint, so a repaint picks up the widget's
 * current appearance.
 */
#include "TalvixApp/Studio/IconButton.h"

#include <QPainter>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

IconButton::IconButton(Icon::Name icon, double iconSize, DynamicColor color, QSize area, const QString& title,
                       QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), color_(color)
{
    setToolTip(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(area);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(0.6);
    Icon::paint(painter, icon_, QRectF((width() - iconSize_) / 2, (height() - iconSize_) / 2, iconSize_, iconSize_),
                color_.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
