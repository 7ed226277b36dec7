#include "TalvixApp/Screens/Common/LogoImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix::LogoImage {

namespace {
// Enough for any picture a logo comes from; a file claiming more is refused before decoding.
constexpr int allocationLimitMB = 256;
} // namespace

std::optional<QByteArray> png(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMB);
    QSize nominal = reader.size();
    if (!nominal.isValid()) nominal = QSize(0, 0);
    const auto target = logoTargetSize(nominal.width(), nominal.height());
    // Vector pictures are drawn at the target size, bitmaps scaled smoothly to it.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(target.width))),
                       std::max(1, static_cast<int>(std::lround(target.height))));
    if (nominal.width() > 0 && nominal.height() > 0) reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out;
    QBuffer written(&out);
    if (!written.open(QIODevice::WriteOnly) || !image.save(&written, "PNG")) return std::nullopt;
    return out;
}

} // namespace talvix::LogoImage
