#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace talvix {

// Draws `image` as large as fits in `frame` with its proportions kept, centred, smoothly scaled.
// A null image draws nothing.
void drawFitted(QPainter& painter, const QImage& image, const QRectF& frame);

} // namespace talvix
