#include "TalvixApp/Screens/Settings/StylePreviewPalette.h"

#include "TalvixApp/Map/MapQt.h"
#include "TalvixCore/Screens/Map/MapColors.h"

namespace talvix {

StylePreviewPalette stylePreviewPalette(Appearance appearance)
{
    // The previews draw with the map's own palette, so they look as the map will.
    const MapColors colors(appearance == Appearance::dark);
    StylePreviewPalette palette;
    palette.sections.clear();
    for (const MapColor& section : colors.sections)
        palette.sections.push_back(mapqt::color(section));
    palette.other = mapqt::color(colors.other);
    palette.ring = mapqt::color(colors.ring);
    palette.accent = mapqt::color(colors.accent);
    return palette;
}

} // namespace talvix
