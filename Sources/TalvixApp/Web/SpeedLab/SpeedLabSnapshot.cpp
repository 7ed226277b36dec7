#include "TalvixApp/Web/SpeedLab/SpeedLabSnapshot.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <span>

namespace talvix {

std::optional<SpeedCapture::Snapshot> speedLabSnapshot(const QPixmap& view, SpeedPixels size)
{
    if (view.isNull() || size.width <= 0 || size.height <= 0) return std::nullopt;
    const Date at = Date::now();
    QImage bitmap(size.width, size.height, QImage::Format_RGBX8888);
    if (bitmap.isNull()) return std::nullopt;
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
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
    // Row by row: a bitmap's rows may be padded beyond their pixels.
    const auto rowBytes = static_cast<std::size_t>(size.width) * 4;
    for (int row = 0; row < bitmap.height(); ++row) {
        const auto counts = SpeedFilm::histogram(std::span(bitmap.constScanLine(row), rowBytes));
        for (std::size_t index = 0; index < counts.size(); ++index)
            snapshot.histogram[index] += counts[index];
    }
    return snapshot;
}

} // namespace talvix
