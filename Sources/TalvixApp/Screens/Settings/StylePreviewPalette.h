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

// The map palette for `appearance`. This is the one place the settings window takes the site
// map's colours from: it mirrors the map's palette until the map's own colour table is in this
// build, and is then to return that table's `sections`, `other`, `ring` and `accent`.
StylePreviewPalette stylePreviewPalette(Appearance appearance);

} // namespace talvix
