#pragma once

#include <cstdint>

namespace talvix {

// One sRGB colour of the map: red, green and blue as bytes and an opacity from 0 to 1.
struct MapColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    double alpha = 1;

    static constexpr MapColor rgb(std::uint32_t value, double alpha = 1)
    {
        return {static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                static_cast<std::uint8_t>(value & 0xFF), alpha};
    }
    static constexpr MapColor white(double alpha = 1) { return rgb(0xFFFFFF, alpha); }

    // The same colour at `factor` times its opacity.
    constexpr MapColor faded(double factor) const { return {red, green, blue, alpha * factor}; }
    // The same colour at exactly `opacity`.
    constexpr MapColor at(double opacity) const { return {red, green, blue, opacity}; }
    constexpr std::uint32_t value() const
    {
        return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    }

    constexpr bool operator==(const MapColor&) const = default;
};

} // namespace talvix
