/*
 * Draws small logos in code and returns them as PNG bytes, so the tours need no image files. The
 * three logo functions hand a shape, a text and its position to logo, and encoded turns the
 * picture into bytes or nothing.
 */
#include "TalvixApp/Dev/TourLogos.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace talvix {

namespace {

std::optional<std::string> encoded(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Tested in order, so a null image is never written and a failed save does not pass on half a
    // file.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return bytes.toStdString();
}

QImage logo(QSize size, const std::function<void(QPainter&)>& shape, const QString& text, int pointSize,
            QFont::Weight weight, QPointF origin)
{
    // Twice the pixels with a ratio of 2 lets the callers draw in logical units: 240 by 80 becomes
    // 480 by 160 pixels.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shape comes before the font and pen are set: tourAgencyLogo's shape switches the pen
    // off, and the text would not show with that pen.
    shape(painter);
    QFont font(QStringLiteral("Liberation Sans"));
    // The size is applied in pixels, so 34 means 34 logical units or 68 image pixels, whatever the
    // screen's resolution.
    font.setPixelSize(pointSize);
    font.setWeight(weight);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    // The origin is the text's top left; the font's ascent places its baseline.
    painter.drawText(origin + QPointF(0, QFontMetricsF(font).ascent()), text);
    return image;
}

} // namespace

std::optional<std::string> tourClientLogo()
{
    return encoded(logo(
        QSize(240, 80),
        [](QPainter& painter) {
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 14, 52, 52), 12, 12);
            painter.fillPath(path, QColor::fromRgbF(0.42f, 0.45f, 0.96f));
        },
        QStringLiteral("NORD"), 34, QFont::Black, QPointF(64, 22)));
}

std::optional<std::string> tourDemoLogo(const QString& name)
{
    // The text starts at 68, 12 past the 56-wide square, which leaves 262 units. The name is
    // neither wrapped nor shrunk, so a longer one is cut at the edge.
    return encoded(logo(
        QSize(330, 80),
        [](QPainter& painter) {
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 12, 56, 56), 16, 16);
            painter.fillPath(path, QColor::fromRgbF(0.86f, 0.42f, 0.20f));
        },
        // The name's baseline stands 22 points above the bottom edge.
        name, 34, QFont::Bold, QPointF(68, 27)));
}

std::optional<std::string> tourAgencyLogo()
{
    return encoded(logo(
        QSize(300, 80),
        [](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(0.05f, 0.55f, 0.45f));
            painter.drawEllipse(QRectF(0, 12, 56, 56));
        },
        QStringLiteral("Larchfield Digital"), 30, QFont::Bold, QPointF(68, 24)));
}

std::optional<std::string> tourPNG(const std::string& imageData)
{
    QImage image;
    // The format is detected from the data itself, and PNG input is encoded afresh as well.
    if (!image.loadFromData(QByteArray::fromStdString(imageData))) return std::nullopt;
    return encoded(image);
}

} // namespace talvix
