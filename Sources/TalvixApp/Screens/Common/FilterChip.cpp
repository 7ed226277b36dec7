#include "TalvixApp/Screens/Common/FilterChip.h"

#include <QPainter>

#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

FilterChip::FilterChip(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setText(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize FilterChip::sizeHint() const
{
    return {int(std::ceil(insightpaint::width(text(), insightpaint::text(12, QFont::Medium)))) + 22, 26};
}

void FilterChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto appearance = Theme::appearanceOf(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool on = isChecked();
    painter.setPen(Qt::NoPen);
    painter.setBrush((on ? Studio::red.soft : Studio::track).resolve(appearance));
    painter.drawPath(Studio::capsule(box));
    QColor border = (on ? Studio::red.accent : Studio::line).resolve(appearance);
    if (on) border.setAlphaF(border.alphaF() * 0.35);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::capsule(box));
    insightpaint::line(painter, rect(), text(), insightpaint::text(12, QFont::Medium),
                       (on ? Studio::red.ink : Studio::ink2).resolve(appearance), Qt::AlignCenter);
}

} // namespace talvix
