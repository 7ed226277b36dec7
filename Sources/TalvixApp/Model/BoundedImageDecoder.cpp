#include "TalvixApp/Model/BoundedImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

#include "TalvixApp/Model/ImageReaderLimit.h"
#include "TalvixCore/Foundation/Support/PictureCost.h"

namespace talvix {

std::optional<QImage> decodeImage(const QByteArray& bytes, int allocationLimitMB, int maxSide)
{
    if (bytes.isEmpty() || allocationLimitMB <= 0) return std::nullopt;
    const qint64 limitBytes = qint64(allocationLimitMB) * 1024 * 1024;
    // The reader's limit counts the picture it fills, not what its decoder holds besides (every
    // coefficient of a multi-scan JPEG); the header tells that before any pixel is read.
    const auto cost = pictureCost(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (cost && cost->wholeBytes > static_cast<double>(limitBytes)) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    ImageReaderLimit::setOnce();
    QImageReader reader(&buffer);
    // The reader's limit is the process's, the largest of every caller's: this caller's own bound
    // is kept by the size the reader announces, judged before it decodes.
    const QSize size = reader.size();
    const auto fits = [limitBytes](QSize pixels) { return qint64(pixels.width()) * pixels.height() * 4 <= limitBytes; };
    // A drawing has no pixels of its own: drawn at its stated size and then scaled to where it is
    // shown, it would blur. It is drawn large instead, and its pixel ratio keeps its own size.
    const bool drawing = reader.format().startsWith("svg");
    QSize target = size;
    if (maxSide > 0 && drawing && size.isValid() && !size.isEmpty())
        target = size.scaled(std::min(maxSide, vectorSide), std::min(maxSide, vectorSide), Qt::KeepAspectRatio);
    else if (maxSide > 0 && size.isValid() && std::max(size.width(), size.height()) > maxSide)
        target = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
    if (size.isValid() && !fits(size)) {
        // Only a decoder that scales while it decodes keeps such a picture within the limit. The
        // JPEG one does, in eighths: to less than twice the wanted size, and never below an
        // eighth of the whole. The others decode the whole picture first.
        const QSize decoded(std::max((size.width() + 7) / 8, 2 * target.width()),
                            std::max((size.height() + 7) / 8, 2 * target.height()));
        if (drawing || target == size || reader.format() != "jpeg" || !fits(decoded)) return std::nullopt;
    }
    if (target != size) reader.setScaledSize(target);
    QImage image = reader.read();
    // A reader that announced no size is judged by what it made.
    if (image.isNull() || image.sizeInBytes() > limitBytes) return std::nullopt;
    if (drawing && size.isValid() && size.width() > 0 && image.width() != size.width())
        image.setDevicePixelRatio(double(image.width()) / size.width());
    return image;
}

} // namespace talvix
