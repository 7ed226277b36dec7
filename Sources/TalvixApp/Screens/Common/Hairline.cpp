/*
 * Fills a one-point line through the middle of a widget whose thickness is fixed at construction.
 */
#include "TalvixApp/Screens/Common/Hairline.h"

#include <QPainter>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

Hairline::Hairline(Qt::Orientation orientation, int extent, QWidget* parent)
    : QWidget(parent), orientation_(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(extent);
    else
        setFixedWidth(extent);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = Studio::line.resolve(Theme::appearanceOf(this));
    // Integer halves: an extent of 9 puts the line at 4, with 4 points free on either side; an
    // extent of 8 leaves 4 before it and 3 after.
    if (orientation_ == Qt::Horizontal)
        painter.fillRect(QRect(0, height() / 2, width(), 1), color);
    else
        painter.fillRect(QRect(width() / 2, 0, 1, height()), color);
}

} // namespace talvix
