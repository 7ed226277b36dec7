/*
 * Paints a shape chosen by the level, in that level's colour for the widget's current appearance.
 * The constructor sizes the widget from markSize and paintEvent draws from the same value, so a
 * taller mark needs no second change there.
 */
#include "TalvixApp/Screens/PageSpeed/LevelMark.h"

#include "TalvixApp/Screens/PageSpeed/SpeedColors.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace talvix {

LevelMark::LevelMark(SpeedMetricLevel level, QWidget* parent) : QWidget(parent), level_(level)
{
    setFixedSize(10, static_cast<int>(markSize()));
    setAccessibleName(qtText(SpeedScreenTexts::markLabel(level)));
}

void LevelMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = SpeedColors::level(level_).resolve(Theme::appearanceOf(this));
    const double size = markSize();
    // Leaves (10 - 8) / 2 = 1 point on either side for good and fair, and (10 - 9) / 2 = 0.5 for
    // poor.
    const QPointF origin((width() - size) / 2, 0);
    QPainterPath shape;
    switch (level_) {
    case SpeedMetricLevel::good: shape.addEllipse(QRectF(origin, QSizeF(size, size))); break;
    case SpeedMetricLevel::fair: shape = Studio::continuousRect(QRectF(origin, QSizeF(size, size)), 2); break;
    case SpeedMetricLevel::poor:
        // The corners are fixed numbers, 9 wide and 8.5 high, and do not follow markSize.
        shape.moveTo(origin + QPointF(4.5, 0));
        shape.lineTo(origin + QPointF(9, 8.5));
        shape.lineTo(origin + QPointF(0, 8.5));
        shape.closeSubpath();
        break;
    }
    painter.fillPath(shape, color);
}

} // namespace talvix
