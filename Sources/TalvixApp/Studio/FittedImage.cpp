/*
 * Scales an image by the tighter of the two frame ratios, enlarging small ones too, and centres
 * it: 200×100 in a 100×100 frame gives scale 0.5, drawn 100×50 and 25 below the top.
 */
#include "TalvixApp/Studio/FittedImage.h"

#include <QPainter>

#include <algorithm>

namespace talvix {

void drawFitted(QPainter& painter, const QImage& image, const QRectF& frame)
{
    if (image.isNull() || frame.isEmpty()) return;
    const QSizeF natural = image.deviceIndependentSize();
    const double scale = std::min(frame.width() / natural.width(), frame.height() / natural.height());
    const QSizeF drawn = natural * scale;
    const QRectF target(frame.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace talvix
