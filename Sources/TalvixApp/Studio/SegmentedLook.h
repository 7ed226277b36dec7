#pragma once

#include <optional>
#include <vector>

#include <QRectF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/Icon.h"

class QPaintDevice;
class QPainter;

namespace talvix {

// How a segmented control looks, as painting on any QPainter: segments side by side, 2 points
// apart, in a bordered track padded by 2 points, the selected one on a raised thumb. Segments are
// as wide as their labels, so their rectangles depend on which one is selected (its title is set
// in medium weight).
struct SegmentedLook {
    struct Segment {
        QString title;
        std::optional<Icon::Name> icon;
        bool operator==(const Segment&) const = default;
    };

    std::vector<Segment> segments;
    int selected = -1; // none
    bool compact = false;

    static constexpr double trackPadding = 2;
    static constexpr double spacing = 2;
    static constexpr double trackRadius = 9;
    static constexpr double thumbRadius = 7;
    double segmentHeight() const { return compact ? 20 : 23; }
    double segmentPadding() const { return compact ? 9 : 11; }
    double fontSize() const { return compact ? 11.5 : 12; }

    // Each segment's rectangle, relative to the control's top left corner.
    std::vector<QRectF> segmentRects(const QPaintDevice* device) const;
    QSizeF size(const QPaintDevice* device) const;
    // The size for rectangles `segmentRects` gave: a control that keeps them measures its labels
    // once per selection instead of on every paint.
    QSizeF size(const std::vector<QRectF>& rects) const;

    // The track, the thumb at `thumb` (none draws no thumb) and the segments.
    void paint(QPainter& painter, const QPointF& topLeft, Appearance appearance, std::optional<QRectF> thumb) const;
    void paint(QPainter& painter, const QPointF& topLeft, Appearance appearance, std::optional<QRectF> thumb,
               const std::vector<QRectF>& rects) const;

    bool operator==(const SegmentedLook&) const = default;
};

} // namespace talvix
