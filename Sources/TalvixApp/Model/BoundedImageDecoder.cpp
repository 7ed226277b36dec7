#include "TalvixApp/Model/BoundedImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace talvix {

std::optional<QImage> decodeImage(const QByteArray& bytes, int allocationLimitMB, int maxSide)
{
    if (bytes.isEmpty() || allocationLimitMB <= 0) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMB);
    // The reader's own limit covers the decoders that allocate through it; the size it announces
    // is checked too, for those that do not.
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(allocationLimitMB) * 1024 * 1024;
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limitBytes) return std::nullopt;
    // A drawing has no pixels of its own: drawn at its stated size and then scaled to where it is
    // shown, it would blur. It is drawn large instead, and its pixel ratio keeps its own size.
    const bool drawing = reader.format().startsWith("svg");
    const int drawnSide = std::min(maxSide, vectorSide);
    if (maxSide > 0 && drawing && size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(drawnSide, drawnSide, Qt::KeepAspectRatio));
    else if (maxSide > 0 && size.isValid() && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    if (drawing && size.isValid() && size.width() > 0 && image.width() != size.width())
        image.setDevicePixelRatio(double(image.width()) / size.width());
    return image;
}

} // namespace talvix
