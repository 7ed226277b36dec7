#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace talvix {

// The three-band funnel as a picture: the faint whole funnel behind, one band per stage as wide
// as its fraction, optional dashed outlines of a second site's bands, the full contour on the
// selected band, an optional drop shadow, and a label painted by the caller in each band.
// Colours are given resolved, so the same drawing serves the screen (accent, shading, shadow)
// and the printed report (its own colours, `flat`, no shadow, full growth). Paints on any
// QPainter into the box it is given.
struct FunnelDrawing {
    std::array<double, 3> fills{};
    std::optional<std::array<double, 3>> rival;
    QColor color;
    QColor rivalColor;
    double gap = 8;
    std::optional<int> selected;
    // Growth of the bands and outlines, 0 to 1.
    double progress = 1;
    bool shadow = true;
    bool flat = false;

    // Paints the label of `band` centred in `cell`.
    using Label = std::function<void(QPainter& painter, int band, const QRectF& cell)>;

    void paint(QPainter& painter, const QRectF& box, const Label& label = {}) const;

    // The funnel outline of `widths` grown by `progress` in `box`.
    static QPainterPath silhouette(const QRectF& box, const std::vector<double>& widths, double progress = 1);
    // Band `index` of a drawing `box` with `gap` between bands.
    static QRectF band(const QRectF& box, int index, double gap);
};

} // namespace talvix
