#pragma once

#include <vector>

// The little drawings of the two site map styles in the settings window: where their rings and
// dots go around the centre of the drawing. Colour indices name the palette's section colours;
// an index the palette lacks takes its "other" colour.
namespace talvix::StylePreviewLayout {

enum class Style { rings, constellation };

struct Dot {
    double x = 0; // from the centre, in points
    double y = 0;
    double diameter = 0;
    // A section colour, or -1 for the accent of the start page.
    int color = 0;
    bool operator==(const Dot&) const = default;
};

struct Drawing {
    std::vector<double> rings; // radii of the circles stroked in the ring colour
    std::vector<Dot> dots;     // in drawing order; the start page last
    bool operator==(const Drawing&) const = default;
};

Drawing of(Style style);

} // namespace talvix::StylePreviewLayout
