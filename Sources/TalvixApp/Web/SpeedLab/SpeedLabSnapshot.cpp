/*
 * Scales a picture of the view to the frame size, then derives both the JPEG and the histogram
 * from that one bitmap.
 */
#include "TalvixApp/Web/SpeedLab/SpeedLabSnapshot.h"

#include "TalvixApp/Model/PictureHistogram.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace talvix {

std::optional<SpeedCapture::Snapshot> speedLabSnapshot(const QPixmap& view, SpeedPixels size)
{
    if (view.isNull() || size.width <= 0 || size.height <= 0) return std::nullopt;
    // Taken before scaling and encoding, so the time they cost doesn't shift the snapshot's
    // moment.
    const Date at = Date::now();
    QImage bitmap(size.width, size.height, QImage::Format_RGBX8888);
    if (bitmap.isNull()) return std::nullopt;
    bitmap.fill(Qt::white);
    {
        // The block ends the painter before the bitmap is read.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the whole frame, so differing proportions would stretch the picture.
        painter.drawPixmap(bitmap.rect(), view);
    }

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(75);
    if (!writer.write(bitmap) || jpeg.isEmpty()) return std::nullopt;

    SpeedCapture::Snapshot snapshot;
    snapshot.at = at;
    snapshot.jpeg.assign(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
    snapshot.histogram = pictureHistogram(bitmap);
    return snapshot;
}

} // namespace talvix
