#pragma once

#include <array>
#include <cstdint>

namespace talvix {

// One opaque-or-not sRGB colour of the printed report, as bytes.
struct InkColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    static constexpr InkColor rgb(std::uint32_t value)
    {
        return {static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                static_cast<std::uint8_t>(value & 0xFF), 255};
    }
    constexpr std::uint32_t value() const
    {
        return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    }
    constexpr bool operator==(const InkColor&) const = default;
};

// The fixed palette of the printed report: the same on every machine and in either appearance.
namespace ReportInk {
inline constexpr InkColor ink = InkColor::rgb(0x16142B);
inline constexpr InkColor ink2 = InkColor::rgb(0x4A4766);
inline constexpr InkColor ink3 = InkColor::rgb(0x5E5B78);
inline constexpr InkColor night = InkColor::rgb(0x15113F);
inline constexpr InkColor indigo = InkColor::rgb(0x3730A3);
inline constexpr InkColor teal = InkColor::rgb(0x0B6E69);
inline constexpr InkColor ocean = InkColor::rgb(0x1D4E9E);
inline constexpr InkColor plum = InkColor::rgb(0x7A1F7F);
inline constexpr InkColor slate = InkColor::rgb(0x3B4561);
inline constexpr InkColor criticalBand = InkColor::rgb(0xA3142E);
inline constexpr InkColor warningBand = InkColor::rgb(0x94520A);
inline constexpr InkColor critical = InkColor::rgb(0xC4213A);
inline constexpr InkColor warning = InkColor::rgb(0xB7690A);
inline constexpr InkColor ok = InkColor::rgb(0x16805A);
inline constexpr InkColor sky = InkColor::rgb(0x3E7BD6);
inline constexpr InkColor mist = InkColor::rgb(0x8FB0E6);
inline constexpr InkColor lilac = InkColor::rgb(0xF3F2FC);
inline constexpr InkColor tip = InkColor::rgb(0xEFEDFD);
inline constexpr std::array<InkColor, 7> sections{
    InkColor::rgb(0x7C83FF), InkColor::rgb(0x22B8A6), InkColor::rgb(0xF08A3C), InkColor::rgb(0xD25BC8),
    InkColor::rgb(0x4AA3F0), InkColor::rgb(0x8CC63F), InkColor::rgb(0xE0B93B)};
inline constexpr InkColor otherSections = InkColor::rgb(0x9AA0B5);
// The fill of list heading rows and the stripe behind every other item.
inline constexpr InkColor tint = InkColor::rgb(0xF1F0FA);
inline constexpr InkColor stripe = InkColor::rgb(0xF8F8FC);
// The faint texts of a dark page's footer.
inline constexpr InkColor nightFaint = InkColor::rgb(0xC9C6FF);
} // namespace ReportInk

} // namespace talvix
