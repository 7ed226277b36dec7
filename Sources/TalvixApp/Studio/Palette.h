#pragma once

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/DynamicGradient.h"

// The one palette of the interface: a near-black or warm off-white surface with one ruby accent.
// Screens, cards, controls and charts take every colour from here; the site map, the report and
// the code block keep fixed palettes of their own.
namespace talvix::Studio {

struct AccentSet {
    DynamicColor accent; // marks, lines, highlights
    DynamicColor ink;    // text and icons in the accent colour
    DynamicColor on;     // text and icons on an accent fill
    DynamicColor soft;   // tint behind chips, badges and selected items
    DynamicColor glow;   // faint halo
};

struct SurfaceSet {
    DynamicColor bg;        // window background behind every screen
    DynamicColor side;      // sidebar background
    DynamicColor selection; // background of a selected item
    DynamicColor panel;     // card fill
    DynamicColor raise;     // raised controls such as buttons
};

inline constexpr AccentSet red{
    .accent = dyn(0xC43A50, 1, 0x8E1C2D, 1),
    .ink = dyn(0xEE919F, 1, 0x861A2A, 1),
    .on = dyn(0xFFFFFF, 1, 0xFFFFFF, 1),
    .soft = dyn(0xC43A50, 0.17, 0x8E1C2D, 0.09),
    .glow = dyn(0xC43A50, 0.08, 0x8E1C2D, 0.05),
};

inline constexpr SurfaceSet redSurface{
    .bg = dyn(0x0B0B0D, 1, 0xF3F3F2, 1),
    .side = dyn(0x151517, 1, 0xE7E6E5, 1),
    .selection = dyn(0xFFFFFF, 0.07, 0x000000, 0.06),
    .panel = dyn(0x131315, 1, 0xFFFFFF, 1),
    .raise = dyn(0x222225, 1, 0xFFFFFF, 1),
};

inline constexpr DynamicColor ruby = red.accent;
inline constexpr DynamicColor rubyInk = red.ink;
inline constexpr DynamicColor rubySoft = red.soft;
inline constexpr DynamicColor bg = redSurface.bg;

inline constexpr DynamicColor ink = dyn(0xEDEEF2, 1, 0x15171C, 1);
inline constexpr DynamicColor ink2 = dyn(0xA9ADB7, 1, 0x545964, 1);
inline constexpr DynamicColor ink3 = dyn(0x878B95, 1, 0x686D78, 1);
inline constexpr DynamicColor line = dyn(0xFFFFFF, 0.07, 0x141628, 0.08);
inline constexpr DynamicColor line2 = dyn(0xFFFFFF, 0.12, 0x141628, 0.14);
inline constexpr DynamicColor track = dyn(0xFFFFFF, 0.07, 0x141628, 0.06);
inline constexpr DynamicColor sideLine = dyn(0xFFFFFF, 0.07, 0x141628, 0.09);
inline constexpr DynamicColor sheen = dyn(0xFFFFFF, 0.05, 0xFFFFFF, 0.85);
inline constexpr DynamicColor edgeLight = dyn(0xFFFFFF, 0.08, 0x000000, 0);
inline constexpr DynamicColor rival = dyn(0x5EC4CC, 1, 0x1B7880, 1);
inline constexpr DynamicColor ok = dyn(0x5FD39A, 1, 0x1E8A55, 1);
inline constexpr DynamicColor okSoft = dyn(0x5FD39A, 0.15, 0x1E8A55, 0.12);
inline constexpr DynamicColor warning = dyn(0xF2BF5E, 1, 0xA35F00, 1);
inline constexpr DynamicColor warningSoft = dyn(0xF2BF5E, 0.22, 0xF2A33A, 0.22);
inline constexpr DynamicColor info = dyn(0x9AA6C4, 1, 0x55648A, 1);
inline constexpr DynamicColor infoSoft = dyn(0x9AA6C4, 0.14, 0x55648A, 0.09);
inline constexpr DynamicColor critical = dyn(0xFF7369, 1, 0xD23A2E, 1);
inline constexpr DynamicColor serverError = dyn(0xEB82DA, 1, 0xA12F8E, 1);
inline constexpr DynamicColor shadowContact = dyn(0x000000, 0.45, 0x141628, 0.07);
inline constexpr DynamicColor shadowAmbient = dyn(0x000000, 0.32, 0x141628, 0.07);
inline constexpr DynamicColor mapBg = dyn(0x111318, 1, 0xFCFCFD, 1);
inline constexpr DynamicColor grid = dyn(0xFFFFFF, 0.05, 0x141628, 0.07);
inline constexpr DynamicColor codeBg = dyn(0x0B0C10, 1, 0xF6F6F8, 1);

// The lacquered accent: lighter at the top, the accent in the middle, deeper at the bottom.
inline constexpr DynamicGradient rubyLacquer{
    {dyn(0xD24D62, 1, 0xA42838, 1), red.accent, dyn(0xA42A3F, 1, 0x711422, 1)}};
// The fill of primary buttons and the New crawl button.
inline constexpr DynamicGradient accentFill = rubyLacquer;

} // namespace talvix::Studio
