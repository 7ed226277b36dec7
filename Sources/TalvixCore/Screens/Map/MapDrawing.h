#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Screens/Map/MapColor.h"
#include "TalvixCore/Screens/Map/MapGeometry.h"

// What a map view draws, as plain values a painter turns into pixels: the static drawing (web,
// edges, halos and dots, cached by the painter until the scene changes) and the marks of each
// frame (highlight, flashes, fetches, focus, finishing flares). Nothing here is one shape over
// the whole canvas: every dot, ring, glint and glow is its own small item, so a painter can
// draw each from a prepared image.
namespace talvix {

struct MapLine {
    MapPoint from;
    MapPoint to;
    bool operator==(const MapLine&) const = default;
};

// A quadratic curve.
struct MapCurve {
    MapPoint from;
    MapPoint control;
    MapPoint to;
    bool operator==(const MapCurve&) const = default;
};

// A disc of `color` at the centre fading to transparent at `radius`.
struct MapGlow {
    MapPoint at;
    double radius = 0;
    MapColor color;
    bool operator==(const MapGlow&) const = default;
};

// One dot of the static drawing.
struct MapDot {
    enum class Kind : std::uint8_t {
        // Filled in its palette slot's colour, with a glint when `glint` is set.
        fill,
        // A ring in the queued colour (pages not fetched yet, blocked pages).
        hollow,
        // Filled in the client-error colour (failed pages of the section and depth modes).
        errorFill,
        // A ring in the redirect colour around a redirected page (section mode).
        redirectRing,
    };
    float x = 0;
    float y = 0;
    float radius = 0;
    std::uint8_t slot = 0;
    Kind kind = Kind::fill;
    bool glint = false;
    bool operator==(const MapDot&) const = default;
};

struct MapStaticDrawing {
    MapFrame frame;
    MapStyle style = MapStyle::rings;
    bool dark = true;
    // The web (rings style): spokes and the sagging threads of the rings.
    std::vector<MapLine> spokes;
    std::vector<MapCurve> threads;
    MapColor spokeColor;
    MapColor threadColor;
    static constexpr double spokeWidth = 0.7;
    static constexpr double threadWidth = 0.8;
    // Halos behind the constellation's clusters (section mode).
    std::vector<MapGlow> halos;
    std::vector<MapLine> edges;
    MapColor edgeColor;
    static constexpr double edgeWidth = 0.6;
    double edgeOpacity = 1;
    // Dots in drawing order: fills by palette slot, then error fills, redirect rings and rings.
    std::vector<MapDot> dots;
    // The colours of the fill slots, and of the other kinds.
    std::vector<MapColor> palette;
    MapColor hollowColor, errorColor, redirectColor, glintColor;
    static constexpr double hollowWidth = 1.1;
    static constexpr double redirectWidth = 1.2;
    // The whole dot layer's opacity (dimmed under a highlight).
    double dotOpacity = 1;
};

// One item drawn in a frame, in list order.
struct MapMark {
    enum class Kind : std::uint8_t {
        // A line from `a` to `b`, `width` wide.
        line,
        // A circle around `a` of `radius`, stroked `width` wide.
        ring,
        // A filled circle around `a`; with `glint` the dot's white highlight too.
        disc,
        // A glow around `a` (see MapGlow).
        glow,
    };
    Kind kind = Kind::disc;
    // Drawn adding light (the fetch flashes of a dark map with few of them).
    bool additive = false;
    bool glint = false;
    MapPoint a;
    MapPoint b;
    double radius = 0;
    double width = 0;
    MapColor color;
    bool operator==(const MapMark&) const = default;
};

// One ring of light of the finishing and completion effects.
struct MapPulse {
    // Radius as a fraction of the map radius.
    double reach = 0;
    double strength = 0;
    MapColor color;
    bool operator==(const MapPulse&) const = default;
};

// A pulse's band of light: a radial gradient from the map centre to 1.8 R, clear at `start`, the
// colour at `peak`, clear again at `end` (positions 0…1), so it fades in over 0.36 R (or `inner`)
// inside the front and ends 0.07 R beyond it.
struct MapBand {
    MapColor color;
    double start = 0;
    double peak = 0;
    double end = 0;
    bool operator==(const MapBand&) const = default;

    // The band of `pulse` lit at `factor` (the colour's opacity is min(factor × strength, 1)).
    static MapBand of(const MapPulse& pulse, double factor, double inner = 0.36);
    // The band's opacity `distance` map radii from the centre.
    double alphaAt(double distance) const;
};

// The finishing light over the web or the edges, drawn before the dots: each pulse's band lights
// the strokes listed (the painter masks its gradient with them), and in the rings style the
// external-link check's progress runs along the outer thread.
struct MapFinishingLight {
    enum class Shape : std::uint8_t { spokes, threads, edges };
    struct Stroke {
        Shape shape = Shape::edges;
        double width = 0;
        double factor = 0;
        bool operator==(const Stroke&) const = default;
    };
    std::vector<MapPulse> pulses;
    std::vector<Stroke> strokes;
    // The progress arc (empty when none), its colour at full strength, and its head.
    std::vector<MapPoint> arc;
    MapColor arcColor;
    double rimOpacity = 0;
    std::optional<MapPoint> head;

    bool empty() const { return pulses.empty() && arc.empty(); }
};

// One label on its rounded plate.
struct MapPlate {
    std::string text;
    std::optional<std::string> extra;
    std::optional<MapColor> dot;
    double size = 11;
    double alpha = 1;
    // The plate's rectangle, and where its text begins and is centred vertically.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 20;
    double textLeft = 0;
    double textCentreY = 0;
    bool operator==(const MapPlate&) const = default;
};

} // namespace talvix
