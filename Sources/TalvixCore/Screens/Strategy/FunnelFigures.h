#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Screens/History/NumberStyle.h"

// The funnel's numbers and words: each site's shares, counts and onward shares, the width of its
// bands, the silhouette the bands are cut from, and the texts inside, beside and over the bands.
// Pure; the screens and the printed report draw from it.
namespace talvix::funnelfigures {

// One site's figures, per funnel stage in funnel order.
struct Side {
    std::array<double, 3> shares{};
    std::array<std::int64_t, 3> counts{};
    // For learning and comparing: the share of the stage's pages that lead on; none without pages.
    std::array<std::optional<double>, 2> onward{};

    static Side of(const ContentStrategy& strategy);
    bool operator==(const Side&) const = default;
};

// The full widths of the funnel at its three bands, as fractions of the box width.
inline constexpr std::array<double, 3> templateWidths{0.9, 0.66, 0.44};
// The print colours' opacity per band.
inline constexpr std::array<double, 3> flatOpacities{0.45, 0.72, 1.0};

// Band widths from stage shares: the largest fills its band, every stage with pages shows at
// least 6 %, a stage without pages none.
std::vector<double> fills(const std::vector<double>& shares);
std::vector<double> fills(const std::array<double, 3>& shares);

// One point of the silhouette's right-hand side: its height and half its width.
struct Knot {
    double y = 0;
    double halfWidth = 0;
    bool operator==(const Knot&) const = default;
};
// The silhouette of `widths` grown by `progress` (0: every width 0.5; 1: the widths) in a box
// `width` × `height` whose top is at `top`: the top edge, one knot in the middle of each of
// equal slices, and the spout. Empty for no widths.
std::vector<Knot> knots(const std::vector<double>& widths, double progress, double top, double width,
                        double height);

// The height of one band when three bands and two gaps share `height`.
double bandHeight(double height, double gap);
// Where band `index` starts from the top.
double bandTop(int index, double height, double gap);

// The chart's note column: none in the compact form, else a third of the width up to 190.
double noteColumn(double width, bool compact);

// The figures line inside a band ("42% · 1,204 pages", "40% · them 25%", "42%"); none in the
// compact form beside a rival.
std::optional<std::string> bandFigures(int index, const Side& you, const Side* rival, bool compact,
                                       const NumberStyle& numbers);
// Whether the label of band `index` stands on its coloured band (a later band wider than 0.3).
bool labelOnBand(int index, const Side& you);

// The coloured bar of band `index` filled to `fill` in a cell from `left`, `width` wide: its
// left edge and its width.
struct Span {
    double left = 0;
    double width = 0;
    bool operator==(const Span&) const = default;
};
Span barSpan(int index, double fill, double left, double width);
// Where a band's label of `labelWidth` stands, so that no dark bar runs under its own label: on
// the bar, in its light ink, when the band is dark (`labelOnBand`) and its bar holds the label
// with room to spare; centred on the pale first band; else beside the bar, in the page's ink, on
// the side with room (the right first).
struct LabelPlace {
    enum class Side { centre, rightOfBar, leftOfBar };
    Span span;
    Side side = Side::centre;
    bool onBar = false;
    bool operator==(const LabelPlace&) const = default;
};
LabelPlace labelPlace(int index, const Side& you, double left, double width, double labelWidth);
// The hover text of a band.
std::string help(int index, const Side& you, const Side* rival, const NumberStyle& numbers);

// The note between band `index` (0 or 1) and the next.
struct OnwardNote {
    std::string lead = {};
    std::optional<std::string> them = {};
    std::string explanation = {};
    bool operator==(const OnwardNote&) const = default;
};
OnwardNote onwardNote(int index, const Side& you, const Side* rival);

// What the chart reads out: "Learning 42 percent, Comparing 35 percent, Buying 23 percent".
std::string accessibleLabel(const Side& you);

} // namespace talvix::funnelfigures
