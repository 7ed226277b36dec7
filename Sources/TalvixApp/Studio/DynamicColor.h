#pragma once

#include <cstdint>

#include <QColor>

#include "TalvixApp/Studio/Appearance.h"

namespace talvix {

// A colour with a dark and a light variant, each a 0xRRGGBB value and an alpha. It is resolved
// at draw time against the appearance of the surface being painted, so no view ever chooses a
// colour by testing the appearance itself.
struct DynamicColor {
    std::uint32_t dark = 0;
    double darkAlpha = 1;
    std::uint32_t light = 0;
    double lightAlpha = 1;

    QColor resolve(Appearance appearance) const
    {
        const bool isDark = appearance == Appearance::dark;
        const std::uint32_t value = isDark ? dark : light;
        QColor color = QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
        color.setAlphaF(static_cast<float>(isDark ? darkAlpha : lightAlpha));
        return color;
    }

    // The same colour at `factor` times its alpha in both appearances (tints, fades).
    constexpr DynamicColor opacity(double factor) const
    {
        return {dark, darkAlpha * factor, light, lightAlpha * factor};
    }

    // One colour for both appearances (the code block and marks on accent fills).
    static constexpr DynamicColor fixed(std::uint32_t value, double alpha = 1) { return {value, alpha, value, alpha}; }

    constexpr bool operator==(const DynamicColor&) const = default;
};

namespace Studio {
constexpr DynamicColor dyn(std::uint32_t dark, double darkAlpha, std::uint32_t light, double lightAlpha)
{
    return {dark, darkAlpha, light, lightAlpha};
}
} // namespace Studio

} // namespace talvix
