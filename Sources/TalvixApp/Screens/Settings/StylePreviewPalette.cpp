#include "TalvixApp/Screens/Settings/StylePreviewPalette.h"

namespace talvix {

namespace {

QColor pick(Appearance appearance, QRgb dark, QRgb light, double darkAlpha = 1, double lightAlpha = 1)
{
    QColor color = QColor::fromRgb(appearance == Appearance::dark ? dark : light);
    color.setAlphaF(static_cast<float>(appearance == Appearance::dark ? darkAlpha : lightAlpha));
    return color;
}

} // namespace

StylePreviewPalette stylePreviewPalette(Appearance appearance)
{
    StylePreviewPalette palette;
    palette.sections = {pick(appearance, 0x86B4FF, 0x2C6CD8), pick(appearance, 0x6FE3C4, 0x0E8F70),
                        pick(appearance, 0xC9A2FF, 0x7A4BD2), pick(appearance, 0xFFB97E, 0xBD6118),
                        pick(appearance, 0xF590BE, 0xC0407A), pick(appearance, 0xA6DC72, 0x4A8A1A)};
    palette.other = pick(appearance, 0x9AA3B5, 0x6E7480);
    palette.ring = pick(appearance, 0xFFFFFF, 0x141628, 0.07, 0.08);
    palette.accent = pick(appearance, 0x8F9DFF, 0x4954D4);
    return palette;
}

} // namespace talvix
