#pragma once

#include <QColor>
#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"

class QPainter;

namespace talvix::SliderLook {

// A horizontal slider as the design system draws it, on any QPainter: a thin capsule track, in
// the accent up to the handle and faint past it, and a round handle in the colour of text on the
// accent, edged and lifted by a contact shadow, so that it stands out from its track and its card
// in either look. `groove` and `handle` are the style's rectangles for them.
void paint(QPainter& painter, const QRectF& groove, const QRectF& handle, bool enabled, bool focused,
           Appearance appearance);

// The handle's fill, and the track's colour past the handle, in `appearance`.
QColor handleFill(Appearance appearance);
QColor trackFill(Appearance appearance);

inline constexpr double trackHeight = 4;
inline constexpr double handleDiameter = 16;

} // namespace talvix::SliderLook
