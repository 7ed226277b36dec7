#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"

namespace talvix {

// The geometry of the authority-flow diagram: section bars stacked in two columns (what each
// section passes on, what it receives) and one band per flow between them. Pure values; every
// length in points, origin at the top left of the drawing area.
namespace flowdiagram {

struct Span {
    double top = 0;
    double height = 0;
    bool operator==(const Span&) const = default;
};

// Each name's share × `usable`, stacked from the top with `gap` between; a height of 0.15 or
// less gets no span and no gap. With a `labelGap`, a bar also starts low enough for its centre
// to lie that far below the centre of the bar before it, so that each bar has room beside it
// for its own label.
std::map<std::string, Span> spans(const std::vector<std::string>& names, const std::map<std::string, double>& shares,
                                  double usable, double gap, double labelGap = 0);

// The vertical centre of each spanned name's label, in order and at least `minGap` apart, each as
// near its bar's centre as the others allow: labels too close together are spread around their
// bars' centres, not only pushed down. No run of labels rises above the first label's bar centre
// or half a gap, whichever is higher, nor, with `lowest`, falls below it.
std::map<std::string, double> labelPositions(const std::vector<std::string>& names,
                                             const std::map<std::string, Span>& spans, double minGap,
                                             std::optional<double> lowest = std::nullopt);
// Where a label's leader line meets its bar: none when the label's centre lies beside the bar
// (drawn at least 2 points high), else the nearest end of the bar.
std::optional<double> leaderEnd(const Span& span, double label);

// The palette slot of a section: 9 (grey) for "Other sections", else the section's place among
// the named ones, at most 8.
int colourSlot(const std::string& name, const AuthorityFlow& flow);
// The ten palette colours as 0xRRGGBB, the same in both appearances.
extern const std::array<unsigned, 10> palette;

struct Band {
    std::string from, to;
    double y0 = 0, y1 = 0, thickness = 0;
    bool operator==(const Band&) const = default;
};

struct Layout {
    double width = 0, height = 0;
    double column = 0; // the label column width
    double x0 = 0, x1 = 0, xm = 0;
    // The height that a share of 1 takes: the drawing's height less the gaps, or less when bars
    // make room for their labels.
    double usable = 0;
    std::map<std::string, Span> left, right;
    // Each label beside its own bar, at the bar's centre; only when the drawing has too little
    // height for that are labels spread and moved off their bars.
    std::map<std::string, double> leftLabels, rightLabels;
    // The labels moved off their bars, with the height at which their leader meets the bar.
    std::map<std::string, double> leftLeaders, rightLeaders;
    std::map<std::string, double> outShares, inShares;
    std::vector<Band> bands;

    // `minGap`: how far apart labels stand at least, a label's height.
    static Layout of(const AuthorityFlow& flow, double width, double height, double minGap);
};

constexpr double barWidth = 10;
constexpr double gap = 6;
constexpr double screenHeight = 420;
constexpr double printHeight = 300;
constexpr double screenLabelGap = 30;
constexpr double printLabelGap = 20;

// A band is drawn at full strength when nothing is hovered or it starts or ends at the hovered
// section.
bool active(const Band& band, const std::optional<std::string>& hover);

} // namespace flowdiagram

} // namespace talvix
