/*
 * Paints two pictures in memory with QPainter and returns each as the bytes of a finished image
 * file, so no picture is read from disk. Both functions follow one path: paint a QImage, end the
 * painter, then hand the image to one shared encoder. Nothing is cached, so each call paints and
 * encodes again. Nothing is random either: shapes and colours are constants.
 */
#include "DemoShopImages.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace DemoShopImages {
namespace {

std::string encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

// A fell's outline across the width, peaking at `peak` (0…1 of the width).
QPainterPath ridge(double width, double height, double base, double peak, double rise)
{
    QPainterPath path;
    // Image y grows downwards, so the summit lies at base minus rise: the farthest fell (520,
    // 0.35, 260) peaks at x 420, y 260 and leaves the right edge at y 429.
    path.moveTo(0, height);
    path.lineTo(0, base);
    path.cubicTo(width * peak * 0.5, base - rise * 0.3, width * peak * 0.8, base - rise, width * peak, base - rise);
    path.cubicTo(width * (peak + 0.15), base - rise * 0.9, width * 0.85, base - rise * 0.2, width, base - rise * 0.35);
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

std::string favicon()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded square are never
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.86f, 0.42f, 0.20f));
    painter.drawRoundedRect(QRectF(0, 0, 64, 64), 16, 16);
    QPainterPath peaks;
    peaks.moveTo(8, 50);
    peaks.lineTo(26, 18);
    peaks.lineTo(35, 32);
    peaks.lineTo(42, 24);
    peaks.lineTo(56, 50);
    peaks.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(peaks);
    painter.end();
    return encoded(image, "PNG");
}

std::string photo()
{
    constexpr int width = 1200, height = 800;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x9C, 0xB8, 0xD4));
    sky.setColorAt(1, QColor(0xF1, 0xD9, 0xB5));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6F, 0x7F, 0x8C));
    // Far to near: each later ridge covers the foot of the one before.
    painter.drawPath(ridge(width, height, 520, 0.35, 260));
    painter.setBrush(QColor(0x4B, 0x5E, 0x4A));
    painter.drawPath(ridge(width, height, 640, 0.7, 180));
    painter.setBrush(QColor(0x2F, 0x3D, 0x2E));
    painter.drawPath(ridge(width, height, 740, 0.2, 90));
    painter.end();
    return encoded(image, "JPEG", 82);
}

} // namespace DemoShopImages
