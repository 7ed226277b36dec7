/*
 * Paints a slider in layers from back to front: track, accent part, focus ring, contact shadow and
 * knob. Both lengths follow from the two rectangles passed in, as the accent ends at the handle's
 * centre.
 */
#include "TalvixApp/Studio/SliderLook.h"

#include <algorithm>

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix::SliderLook {

QColor handleFill(Appearance appearance)
{
    return Studio::red.on.resolve(appearance);
}

QColor trackFill(Appearance appearance)
{
    return Studio::line2.resolve(appearance);
}

void paint(QPainter& painter, const QRectF& groove, const QRectF& handle, bool enabled, bool focused,
           Appearance appearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to each layer below until `restore` takes it back.
    if (!enabled) painter.setOpacity(0.45);
    const double diameter = std::min({handleDiameter, handle.width(), handle.height()});
    const QPointF centre = handle.center();
    const QRectF track(groove.left(), groove.center().y() - trackHeight / 2, groove.width(), trackHeight);
    painter.fillPath(Studio::capsule(track), trackFill(appearance));
    // With the groove from x 10 to 110 and the handle centred at 60, the accent is 50 wide. The
    // clamp keeps it within the track when the handle's centre lies outside, and a width of 0
    // draws nothing.
    const QRectF filled(track.left(), track.top(), std::clamp(centre.x() - track.left(), 0.0, track.width()),
                        track.height());
    if (filled.width() > 0) painter.fillPath(Studio::capsule(filled), Studio::red.accent.resolve(appearance));

    const QRectF knob(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
    if (focused) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::red.soft.resolve(appearance));
        painter.drawEllipse(knob.adjusted(-4, -4, 4, 4));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Studio::shadowContact.resolve(appearance));
    painter.drawEllipse(knob.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setBrush(handleFill(appearance));
    painter.setPen(QPen(Studio::line2.resolve(appearance), 1));
    // Inset by half the pen's width so that the edge stays within the diameter.
    painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace talvix::SliderLook
