#pragma once

#include <array>

#include <QLinearGradient>
#include <QRectF>

#include "TalvixApp/Studio/DynamicColor.h"

namespace talvix {

// A top-to-bottom gradient with three evenly spaced stops, each a dynamic colour, so the gradient
// follows the appearance like every other palette entry.
struct DynamicGradient {
    std::array<DynamicColor, 3> stops;

    QLinearGradient resolve(Appearance appearance, const QRectF& rect) const
    {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, stops[0].resolve(appearance));
        gradient.setColorAt(0.5, stops[1].resolve(appearance));
        gradient.setColorAt(1, stops[2].resolve(appearance));
        return gradient;
    }

    constexpr bool operator==(const DynamicGradient&) const = default;
};

} // namespace talvix
