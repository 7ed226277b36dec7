/*
 * Measures and paints a small rounded label. `size` and `paint` use the same font, paddings and
 * dot gap, so a rect of the measured size shows the text whole and a narrower one shortens it. The
 * dot has its own colour, whatever the tint.
 */
#include "TalvixApp/Studio/Tag.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {
namespace {

constexpr double horizontalPadding = 7;
constexpr double verticalPadding = 2;
constexpr double gap = 5;

} // namespace

QSizeF Tag::size(const QPaintDevice* device) const
{
    const QFontMetricsF metrics(Studio::font(11, QFont::Medium, device), device);
    double width = 2 * horizontalPadding + metrics.horizontalAdvance(text);
    if (color) width += dotSize + gap;
    // A text 30.4 wide with a dot gives 14 + 30.4 + 11 = 55.4, so 56. In `paint` that leaves 56 -
    // 7 - 18 = 31 of room, enough for the text.
    return {std::ceil(width), std::ceil(metrics.height() + 2 * verticalPadding)};
}

void Tag::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    const QFont font = Studio::font(11, QFont::Medium, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = tint ? tint->opacity(0.14).resolve(appearance) : Studio::track.resolve(appearance);
    painter.fillPath(Studio::continuousRect(rect, cornerRadius), background);
    double x = rect.left() + horizontalPadding;
    if (color) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color->resolve(appearance));
        painter.drawEllipse(QRectF(x, rect.center().y() - dotSize / 2, dotSize, dotSize));
        x += dotSize + gap;
    }
    const double room = rect.right() - horizontalPadding - x;
    // A rect narrower than its paddings and dot would give a negative room, which counts as 0.
    const QString shown = TextFitting::elided(text, Qt::ElideRight, metrics, std::max(0.0, room));
    painter.setFont(font);
    // Also needed after the dot, which left the painter without a pen; text is not drawn without
    // one.
    painter.setPen((tint ? *tint : Studio::ink2).resolve(appearance));
    const double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(x, baseline), shown);
    painter.restore();
}

} // namespace talvix
