#pragma once

#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/Shadow.h"

class QPainter;

// The lacquer finish of accent-filled shapes: a glossy upper rim and a dark glow below.
namespace talvix::Studio {

// Black at 28 %, blurred by half the glow and dropped by a third of it.
ShadowStyle lacquerShadow(double glow);

// The gloss: a 1-point inside stroke from white at 26 % at the top to clear at the bottom.
void paintLacquerGloss(QPainter& painter, const QRectF& rect, double radius);

} // namespace talvix::Studio
