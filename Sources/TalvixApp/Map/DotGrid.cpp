#include "TalvixApp/Map/DotGrid.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr double pitch = 20;
constexpr double first = 10;
constexpr double dot = 1.4;

} // namespace

DotGrid::DotGrid(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::vector<QPointF> DotGrid::corners(const QSizeF& size)
{
    std::vector<QPointF> result;
    for (double y = first; y < size.height(); y += pitch) {
        for (double x = first; x < size.width(); x += pitch)
            result.emplace_back(x, y);
    }
    return result;
}

void DotGrid::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void DotGrid::paintEvent(QPaintEvent*)
{
    if (width() <= first || height() <= first) return;
    const Appearance appearance = Theme::appearanceOf(this);
    const double ratio = devicePixelRatioF();
    const qint64 key = static_cast<qint64>(appearance) * 1000 + static_cast<qint64>(ratio * 100);
    if (key != tileKey_) {
        QPixmap tile(static_cast<int>(pitch * ratio), static_cast<int>(pitch * ratio));
        tile.setDevicePixelRatio(ratio);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::grid.resolve(appearance));
        painter.drawEllipse(QRectF(first, first, dot, dot));
        tile_ = tile;
        tileKey_ = key;
    }
    QPainter painter(this);
    if (cornerRadius_ > 0) painter.setClipPath(Studio::continuousRect(QRectF(rect()), cornerRadius_));
    painter.fillRect(rect(), QBrush(tile_));
}

} // namespace talvix
