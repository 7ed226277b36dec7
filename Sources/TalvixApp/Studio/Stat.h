#pragma once

#include <optional>
#include <vector>

#include <QRectF>
#include <QString>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RollingText.h"

class QPaintDevice;
class QPainter;

namespace talvix {

// A statistic tile: a caption, the figure (already formatted) with an optional unit and a
// sparkline of the series beside it, and an optional note that wraps onto the lines it needs.
// The figure's digits have equal widths; above 26 points it is set light. Paints on any QPainter;
// `StatView` adds the rolling digits and the optional click.
struct Stat {
    QString label;
    QString value;
    std::optional<QString> unit;
    std::optional<QString> note;
    double size = 22;
    std::optional<std::vector<double>> series;
    DynamicColor color = Studio::ink;
    std::optional<double> roll; // the number `value` shows; its changes roll the digits

    static constexpr double rowSpacing = 3;
    static constexpr double graphWidth = 46;
    static constexpr double graphHeight = 16;
    // Between tiles side by side: one tile's caption never reads on into the next one's.
    static constexpr int tileGap = 16;

    // Where the parts go in a tile `width` wide.
    struct Layout {
        QRectF label;
        QString shownLabel; // cut at its end with an ellipsis when the tile is narrower
        double valueBaseline = 0;
        double valueLeft = 0;
        double valueFontSize = 0; // after shrinking to fit (at most to 60 %)
        int valueWeight = 0;      // QFont::Weight: light above 26 points, regular otherwise
        QString shownValue;       // cut with an ellipsis when even the smallest size is too wide
        double unitLeft = 0;
        QRectF graph;
        QRectF note;
        double height = 0;
        // Whether the caption or the figure shows shortened, so that the tile gives them whole.
        bool shortened(const Stat& stat) const;
    };
    Layout layout(double width, const QPaintDevice* device) const;
    double naturalWidth(const QPaintDevice* device) const;

    void paint(QPainter& painter, const QRectF& rect, Appearance appearance, const RollingState& roll = {}) const;
    // The same with the layout of `rect`'s width on the painter's device made before.
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance, const RollingState& roll,
               const Layout& at) const;

    bool operator==(const Stat&) const = default;
};

} // namespace talvix
