/*
 * Converts the map's colour and point values to QColor and QPointF for painting.
 */
#pragma once

#include <algorithm>

#include <QColor>
#include <QPointF>

#include "TalvixCore/Screens/Map/MapColor.h"
#include "TalvixCore/Screens/Map/MapGeometry.h"

// The map's plain values as Qt's.
namespace talvix::mapqt {

inline QColor color(const MapColor& value)
{
    QColor result(value.red, value.green, value.blue);
    // setAlphaF takes 0 to 1, so an opacity beyond either end is clamped first.
    result.setAlphaF(static_cast<float>(std::clamp(value.alpha, 0.0, 1.0)));
    return result;
}

inline QPointF point(const MapPoint& value)
{
    return {value.x, value.y};
}

} // namespace talvix::mapqt
