#include "TalvixApp/Map/MapSprites.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRadialGradient>

namespace talvix {
namespace {

constexpr std::size_t kept = 4096;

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
    return find(Kind::glow, color, radius, 0, 0);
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
