/*
 * Paints a still picture of one map style: ring circles first, then the page dots on top. The
 * geometry comes from StylePreviewLayout as offsets from the middle, the colours from
 * stylePreviewPalette, and both are fetched anew at each paint, so a change of look needs no
 * stored state.
 */
#include "TalvixApp/Screens/Settings/StylePreview.h"

#include <QPainter>

#include "TalvixApp/Screens/Settings/StylePreviewPalette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Settings/StylePreviewLayout.h"

namespace talvix {

StylePreview::StylePreview(MapStyle style, QWidget* parent) : QWidget(parent), style_(style) {}

void StylePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto palette = stylePreviewPalette(Theme::appearanceOf(this));
    const auto drawing = StylePreviewLayout::of(style_ == MapStyle::rings ? StylePreviewLayout::Style::rings
                                                                          : StylePreviewLayout::Style::constellation);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.setPen(QPen(palette.ring, 1));
    painter.setBrush(Qt::NoBrush);
    for (double radius : drawing.rings)
        painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    for (const auto& dot : drawing.dots) {
        QColor color = palette.accent;
        if (dot.color >= 0) {
            // A negative index keeps the accent. With six section colours, 5 takes the last one
            // and 6 falls to `other`.
            const auto index = static_cast<std::size_t>(dot.color);
            color = index < palette.sections.size() ? palette.sections[index] : palette.other;
        }
        painter.setBrush(color);
        // drawEllipse takes radii, hence half the diameter.
        painter.drawEllipse(centre + QPointF(dot.x, dot.y), dot.diameter / 2, dot.diameter / 2);
    }
}

} // namespace talvix
