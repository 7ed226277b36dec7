/*
 * Paints a dotted backdrop by tiling one small pixmap. A paint event asks the memo for the whole
 * picture under a key of size, appearance, pixel ratio and corner radius, and the callback clips
 * the corners before it calls the static painter.
 */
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
    // The far edges are exclusive: a 50 by 30 canvas gives x 10 and 30 but only y 10, so two
    // corners.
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

void DotGrid::paint(QPainter& painter, const QRectF& rect, Appearance appearance, double ratio)
{
    if (rect.width() <= first || rect.height() <= first) return;
    // At ratio 1.5 the tile is 30 pixels wide, which the ratio set next turns back into 20 logical
    // units.
    QPixmap tile(static_cast<int>(pitch * ratio), static_cast<int>(pitch * ratio));
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the tile is used as a brush.
        QPainter dots(&tile);
        dots.setRenderHint(QPainter::Antialiasing);
        dots.setPen(Qt::NoPen);
        dots.setBrush(Studio::grid.resolve(appearance));
        dots.drawEllipse(QRectF(first, first, dot, dot));
    }
    QBrush brush(tile);
    // Starts the tiling at the corner of the rect instead of the painter's origin.
    brush.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    painter.fillRect(rect, brush);
}

void DotGrid::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    const double ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1x%2/%3/%4/%5").arg(width()).arg(height()).arg(int(appearance)).arg(ratio).arg(cornerRadius_);
    QPainter painter(this);
    // Painted once per size and look: a map redraws over it many times a second.
    painter.drawPixmap(0, 0, memo_.get(key, size(), ratio, [&](QPainter& grid) {
        if (cornerRadius_ > 0) grid.setClipPath(Studio::continuousRect(QRectF(rect()), cornerRadius_));
        paint(grid, QRectF(rect()), appearance, ratio);
    }));
}

} // namespace talvix
