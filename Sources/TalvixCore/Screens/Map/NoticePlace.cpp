#include "TalvixCore/Screens/Map/NoticePlace.h"

namespace talvix {

namespace {
// The root's dot and its pulse reach about 20 points from the centre, its label plate from 12
// to 34 below it; the notice keeps a few points more.
constexpr double clearBelow = 42;
constexpr double clearAbove = 28;
} // namespace

double preparingNoticeTop(const MapFrame& frame, double height, double top, double bottom)
{
    const double below = frame.y + clearBelow;
    if (below + height <= bottom) return below;
    const double above = frame.y - clearAbove - height;
    if (above >= top) return above;
    return top + (bottom - top - height) / 2;
}

} // namespace talvix
