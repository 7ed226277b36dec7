#include "TalvixApp/Map/MapSprites.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRadialGradient>

namespace talvix {
namespace {

constexpr std::size_t kept = 8192;

// The four channels of `pixel` times `factor` / 255, two channels per multiplication.
inline QRgb scaled(QRgb pixel, unsigned factor)
{
    std::uint32_t low = (pixel & 0xFF00FF) * factor;
    low = ((low + ((low >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    std::uint32_t high = ((pixel >> 8) & 0xFF00FF) * factor;
    high = (high + ((high >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return high | low;
}

int steps(double value, double per, int most)
{
    return std::clamp(static_cast<int>(std::lround(value * per)), 0, most);
}

} // namespace

void MapSprites::setRatio(double ratio)
{
    if (ratio == ratio_) return;
    ratio_ = ratio;
    images_.clear();
}

const QImage& MapSprites::disc(const MapColor& color, double radius, std::optional<double> glintAlpha)
{
    return find(Kind::disc, color, radius, 0, glintAlpha.value_or(0));
}

const QImage& MapSprites::ring(const MapColor& color, double radius, double width)
{
    return find(Kind::ring, color, radius, width, 0);
}

const QImage& MapSprites::glow(const MapColor& color, double radius)
{
    return find(Kind::glow, color.at(1), std::max(1.0, std::round(radius)), 0, 0);
}

void MapSprites::blend(QImage& target, const QImage& sprite, const QPointF& centre)
{
    const double ratio = target.devicePixelRatio();
    const int left = static_cast<int>(std::lround(centre.x() * ratio - sprite.width() / 2.0));
    const int top = static_cast<int>(std::lround(centre.y() * ratio - sprite.height() / 2.0));
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(sprite.width(), target.width() - left), y1 = std::min(sprite.height(), target.height() - top);
    for (int y = y0; y < y1; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(top + y)) + left;
        for (int x = x0; x < x1; ++x) {
            const QRgb source = from[x];
            const unsigned alpha = qAlpha(source);
            if (alpha == 0) continue;
            if (alpha == 255) {
                to[x] = source;
                continue;
            }
            // Source over, both premultiplied: the target keeps 1 − alpha of itself.
            to[x] = source + scaled(to[x], 255 - alpha);
        }
    }
}

const QImage& MapSprites::find(Kind kind, const MapColor& color, double radius, double width, double glint)
{
    const int radiusSteps = std::max(1, steps(radius, 4, 0x3FFF));
    const int widthSteps = steps(width, 10, 0x7F);
    const int alphaSteps = steps(color.alpha, 64, 64);
    const int glintSteps = steps(glint, 20, 20);
    const std::uint64_t key = (static_cast<std::uint64_t>(kind) << 62) | (std::uint64_t(color.value()) << 38) |
                              (std::uint64_t(radiusSteps) << 24) | (std::uint64_t(widthSteps) << 17) |
                              (std::uint64_t(alphaSteps) << 10) | std::uint64_t(glintSteps);
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    if (images_.size() >= kept) images_.clear();

    const double r = radiusSteps / 4.0;
    const double w = widthSteps / 10.0;
    const int pixels = static_cast<int>(std::ceil((r + w / 2 + 1) * 2 * ratio_));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio_);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double half = pixels / ratio_ / 2;
        const QPointF centre(half, half);
        QColor qt(color.red, color.green, color.blue);
        qt.setAlphaF(static_cast<float>(alphaSteps / 64.0));
        switch (kind) {
        case Kind::disc:
            painter.setPen(Qt::NoPen);
            painter.setBrush(qt);
            painter.drawEllipse(centre, r, r);
            if (glintSteps > 0) {
                QColor white(255, 255, 255);
                white.setAlphaF(static_cast<float>(glintSteps / 20.0 * alphaSteps / 64.0));
                painter.setBrush(white);
                painter.drawEllipse(QRectF(centre.x() - 0.65 * r, centre.y() - 0.65 * r, 0.6 * r, 0.6 * r));
            }
            break;
        case Kind::ring:
            painter.setPen(QPen(qt, w));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, r, r);
            break;
        case Kind::glow: {
            QRadialGradient gradient(centre, r);
            QColor clear = qt;
            clear.setAlpha(0);
            gradient.setColorAt(0, qt);
            gradient.setColorAt(1, clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawEllipse(centre, r, r);
            break;
        }
        }
    }
    return images_.emplace(key, std::move(image)).first->second;
}

} // namespace talvix
