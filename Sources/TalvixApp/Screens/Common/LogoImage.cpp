#include "TalvixApp/Screens/Common/LogoImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "TalvixApp/Model/ImageReaderLimit.h"
#include "TalvixCore/Foundation/Support/PictureCost.h"
#include "TalvixCore/Foundation/Support/PictureDecoder.h"
#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix::LogoImage {

namespace {
// Beyond this even a decode in strips takes too long for a logo: a small file can claim a canvas
// of a billion pixels.
constexpr double mostPixels = 400'000'000;
constexpr int longestSide = 512;

using Refusal = Converted::Refusal;

Converted refused(Refusal why)
{
    return {std::nullopt, why};
}

// The picture Qt decodes, drawn at `target` pixels; null when Qt cannot. Qt holds a bitmap whole
// and refuses one beyond the memory bound, the process's limit for every reader.
QImage readScaled(const QByteArray& bytes, const QSize& nominal, const QSize& target)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    // Vector pictures are drawn at the target size, bitmaps scaled smoothly to it.
    if (nominal.width() > 0 && nominal.height() > 0) reader.setScaledSize(target);
    return reader.read();
}

bool beyondAllocationLimit(const QSize& nominal)
{
    return static_cast<double>(nominal.width()) * nominal.height() * 4 > pictureMemoryLimit;
}

} // namespace

Converted convert(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return refused(Refusal::notAPicture);
    ImageReaderLimit::setOnce();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Every decoder holds a multi-scan JPEG's coefficients, and Qt's allocation limit does not
    // count them: the header is judged before any decoder sees the pixels.
    const auto cost = pictureCost(view);
    if (cost && (cost->pixels() > mostPixels || cost->wholeBytes > pictureMemoryLimit))
        return refused(Refusal::tooLarge);
    QSize nominal;
    QByteArray format;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        if (!buffer.open(QIODevice::ReadOnly)) return refused(Refusal::notAPicture);
        QImageReader reader(&buffer);
        nominal = reader.size();
        format = reader.format();
    }
    if (!nominal.isValid()) nominal = QSize(0, 0);
    const auto size = logoTargetSize(nominal.width(), nominal.height());
    const QSize target(std::max(1, static_cast<int>(std::lround(size.width))),
                       std::max(1, static_cast<int>(std::lround(size.height))));
    QImage image = readScaled(bytes, nominal, target);
    if (image.isNull() && cost) {
        // A bitmap beyond Qt's allocation limit, which the bitmap decoder shrinks as it reads; it
        // says too large or no picture itself.
        const auto shrunk = PictureDecoder::shrunkPNG(view, longestSide, mostPixels);
        if (!shrunk.png)
            return refused(shrunk.refusal == PictureDecoder::Refusal::tooLarge ? Refusal::tooLarge
                                                                               : Refusal::notAPicture);
        image.loadFromData(reinterpret_cast<const uchar*>(shrunk.png->data()), static_cast<int>(shrunk.png->size()),
                           "PNG");
    } else if (image.isNull() && !format.startsWith("svg") && format != "pdf" && beyondAllocationLimit(nominal)) {
        // Only Qt reads this bitmap, and it holds it whole.
        return refused(Refusal::tooLarge);
    }
    if (image.isNull()) return refused(Refusal::notAPicture);
    if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray png;
    QBuffer written(&png);
    if (!written.open(QIODevice::WriteOnly) || !image.save(&written, "PNG")) return refused(Refusal::notAPicture);
    return {std::move(png), Refusal::none};
}

std::optional<QByteArray> png(const QByteArray& bytes)
{
    return convert(bytes).png;
}

} // namespace talvix::LogoImage
