/*
 * Lays out an icon and a title as one block and centres it in a rect. `paint` places the block by
 * the total from `width`, so both must count the same parts.
 */
#include "TalvixApp/Studio/StudioLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace talvix {

double StudioLabel::width(const QFont& font, const QPaintDevice* device) const
{
    double total = 0;
    if (icon) total += iconSize;
    if (!title.isEmpty()) {
        // The gap counts only between two parts, so an icon alone sits exactly in the centre.
        if (icon) total += spacing;
        total += QFontMetricsF(font, device).horizontalAdvance(title);
    }
    return total;
}

void StudioLabel::paint(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& color) const
{
    const double total = width(font, painter.device());
    // An icon of 13, a gap of 6 and a title of 41 make 60; in a rect 100 wide the block starts at
    // 20 and the title at 39. With `iconAfter` the title starts at 20 and the icon at 67. A block
    // wider than the rect sticks out equally on both sides.
    double x = rect.left() + (rect.width() - total) / 2;
    const auto paintIcon = [&](double left) {
        Icon::paint(painter, *icon, QRectF(left, rect.center().y() - iconSize / 2, iconSize, iconSize), color);
    };
    if (icon && !iconAfter) {
        paintIcon(x);
        x += iconSize + spacing;
    }
    if (icon && iconAfter) paintIcon(rect.left() + (rect.width() + total) / 2 - iconSize);
    if (title.isEmpty()) return;
    const QFontMetricsF metrics(font, painter.device());
    // Centre the text's cap height band, the way single-line labels read centred.
    const double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x, baseline), title);
    painter.restore();
}

} // namespace talvix
