/*
 * Measures and paints a swatch with its caption. Both methods build the caption font from the same
 * size for the device in use, so a measured legend matches its drawing on that device.
 */
#include "TalvixApp/Studio/Legend.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {

namespace {

constexpr double captionSize = 11.5;

} // namespace

QSizeF Legend::naturalSize(const QPaintDevice* device) const
{
    const QFontMetricsF metrics(Studio::font(captionSize, QFont::Normal, device));
    // A caption 40 wide needs 10 + 6 + 40 = 56; the height never falls below the swatch.
    return {swatch + spacing + metrics.horizontalAdvance(text), std::max(swatch, std::ceil(metrics.height()))};
}

void Legend::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: in a row 20 high the swatch starts 5 below the top.
    const QRectF square(rect.left(), rect.center().y() - swatch / 2, swatch, swatch);
    const QColor resolved = color.resolve(appearance);
    if (dashed) {
        QPen pen(resolved, 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        // Qt counts dash lengths in pen widths, so dividing by the width gives dashes of 3 points
        // and gaps of 2.
        pen.setDashPattern({3 / 1.5, 2 / 1.5});
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(Studio::continuousRect(Studio::insetForStroke(square, 1.5), Studio::radiusForStroke(2, 1.5)));
    } else {
        painter.fillPath(Studio::continuousRect(square, 2), resolved);
    }
    painter.setFont(Studio::font(captionSize, QFont::Normal, painter.device()));
    painter.setPen(Studio::ink2.resolve(appearance));
    // The caption takes what the swatch and spacing leave, 84 in a row 100 wide, and is held at 0
    // when the row is too narrow.
    const QRectF caption(square.right() + spacing, rect.top(), std::max(0.0, rect.right() - square.right() - spacing),
                         rect.height());
    painter.drawText(
        caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        TextFitting::elided(text, Qt::ElideRight, painter.fontMetrics(), static_cast<int>(caption.width())));
    painter.restore();
}

} // namespace talvix
