#pragma once

#include <vector>

#include <QColor>

#include "TalvixApp/Studio/Appearance.h"

namespace talvix {

// The site map's colours that the style previews draw with: its section colours, the colour of
// anything beyond them, its ring circles and the start page's accent.
struct StylePreviewPalette {
    std::vector<QColor> sections;
    QColor other;
    QColor ring;
    QColor accent;
};

// The map palette for `appearance`: the one place the settings window takes the site map's
// colours from.
StylePreviewPalette stylePreviewPalette(Appearance appearance);

} // namespace talvix
