#include "TalvixApp/Screens/Common/LogoImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Support/PictureDecoder.h"
#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix::LogoImage {

namespace {
// What Qt may allocate for one decoded picture; a bitmap larger than this is shrunk while it is
// decoded instead.
constexpr int allocationLimitMB = 256;
// Beyond this even a decode in strips takes too long for a logo: a small file can claim a canvas
// of a billion pixels.
constexpr double mostPixels = 400'000'000;
constexpr int longestSide = 512;

// The picture Qt decodes, drawn at `target` pixels; null when Qt cannot.
QImage readScaled(const QByteArray& bytes, const QSize& nominal, const QSize& target)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMB);
    // Vector pictures are drawn at the target size, bitmaps scaled smoothly to it.
    if (nominal.width() > 0 && nominal.height() > 0) reader.setScaledSize(target);
    return reader.read();
}

bool beyondAllocationLimit(const QSize& nominal)
{
    return static_cast<double>(nominal.width()) * nominal.height() * 4 > allocationLimitMB * 1024.0 * 1024.0;
}

} // namespace

Converted convert(const QByteArray& bytes)
{
    Converted out{std::nullopt, Converted::Refusal::notAPicture};
    if (bytes.isEmpty()) return out;
    QSize nominal;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        if (!buffer.open(QIODevice::ReadOnly)) return out;
        QImageReader reader(&buffer);
        nominal = reader.size();
    }
    if (!nominal.isValid()) nominal = QSize(0, 0);
    const auto size = logoTargetSize(nominal.width(), nominal.height());
    const QSize target(std::max(1, static_cast<int>(std::lround(size.width))),
                       std::max(1, static_cast<int>(std::lround(size.height))));
    QImage image = readScaled(bytes, nominal, target);
    if (image.isNull() && nominal.width() > 0 && nominal.height() > 0) {
        // Qt refuses to hold a picture beyond its allocation limit; the bitmap decoder shrinks it
        // as it reads.
        const auto shrunk = PictureDecoder::shrunkPNG(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), longestSide, mostPixels);
        if (shrunk)
            image.loadFromData(reinterpret_cast<const uchar*>(shrunk->data()), static_cast<int>(shrunk->size()), "PNG");
        else if (beyondAllocationLimit(nominal))
            return {std::nullopt, Converted::Refusal::tooLarge};
    }
    if (image.isNull()) return out;
    if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray png;
    QBuffer written(&png);
    if (!written.open(QIODevice::WriteOnly) || !image.save(&written, "PNG")) return out;
    return {std::move(png), Converted::Refusal::none};
}

std::optional<QByteArray> png(const QByteArray& bytes)
{
    return convert(bytes).png;
}

} // namespace talvix::LogoImage
