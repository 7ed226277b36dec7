#pragma once

#include "TalvixCore/Screens/Map/MapGeometry.h"

namespace talvix {

// The top of the notice a live map shows while its crawl prepares, for a notice `height` high in
// the band from `top` to `bottom` of the card: below the root's dot and its label when it fits
// there, else above them, and only over them when the band holds neither (then centred on the
// band). The root sits at the centre of `frame`.
double preparingNoticeTop(const MapFrame& frame, double height, double top, double bottom);

} // namespace talvix
