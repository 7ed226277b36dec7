/*
 * Measures and paints a segmented control. Everything starts from the segment rectangles, which
 * are relative to the control's top left corner: the size is read off the last of them, and
 * painting shifts them to where the control stands. The thumb's rectangle comes from the caller,
 * apart from the selected index, so it can stand between two segments. A caller that keeps the
 * rectangles must measure them again when the segments, the selection or the compact setting
 * change.
 */
#include "TalvixApp/Studio/SegmentedLook.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Shadow.h"
#include "TalvixApp/Studio/StudioLabel.h"

namespace talvix {
namespace {

StudioLabel labelOf(const SegmentedLook::Segment& segment)
{
    return {segment.icon, 13, segment.title, 5};
}

} // namespace

std::vector<QRectF> SegmentedLook::segmentRects(const QPaintDevice* device) const
{
    std::vector<QRectF> rects;
    double x = trackPadding;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool isSelected = static_cast<int>(i) == selected;
        // Must match the font chosen in `paint`, or a label would not fit the rectangle measured
        // for it.
        const QFont font = Studio::font(fontSize(), isSelected ? QFont::Medium : QFont::Normal, device);
        const double width = labelOf(segments[i]).width(font, device) + 2 * segmentPadding();
        rects.emplace_back(x, trackPadding, width, segmentHeight());
        // With a label 40 wide and the regular padding of 11, the first rectangle is 62 wide from
        // x 2, so the next starts at 2 + 62 + 2 = 66.
        x += width + spacing;
    }
    return rects;
}

QSizeF SegmentedLook::size(const QPaintDevice* device) const
{
    return size(segmentRects(device));
}

QSizeF SegmentedLook::size(const std::vector<QRectF>& rects) const
{
    // The last rectangle ends without trailing spacing, so only the padding is added. With no
    // segments the track is 4 by 4.
    const double right = rects.empty() ? trackPadding : rects.back().right();
    return {right + trackPadding, (rects.empty() ? 0 : segmentHeight()) + 2 * trackPadding};
}

void SegmentedLook::paint(QPainter& painter, const QPointF& topLeft, Appearance appearance,
                          std::optional<QRectF> thumb) const
{
    paint(painter, topLeft, appearance, thumb, segmentRects(painter.device()));
}

void SegmentedLook::paint(QPainter& painter, const QPointF& topLeft, Appearance appearance,
                          std::optional<QRectF> thumb, const std::vector<QRectF>& rects) const
{
    const QPaintDevice* device = painter.device();
    const QRectF track(topLeft, size(rects));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(track, trackRadius), Studio::track.resolve(appearance));
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(track, 1), Studio::radiusForStroke(trackRadius, 1)));
    if (thumb) {
        const QRectF placed = thumb->translated(topLeft);
        Studio::paintShadow(painter, placed, thumbRadius, {DynamicColor::fixed(0x000000, 0.15), 1, 0, 1}, appearance);
        painter.fillPath(Studio::continuousRect(placed, thumbRadius), Studio::redSurface.raise.resolve(appearance));
    }
    // Both bounds are checked because the caller's `rects` may hold fewer entries than there are
    // segments.
    for (std::size_t i = 0; i < segments.size() && i < rects.size(); ++i) {
        const bool isSelected = static_cast<int>(i) == selected;
        const QFont font = Studio::font(fontSize(), isSelected ? QFont::Medium : QFont::Normal, device);
        const QColor color = (isSelected ? Studio::ink : Studio::ink2).resolve(appearance);
        labelOf(segments[i]).paint(painter, rects[i].translated(topLeft), font, color);
    }
    painter.restore();
}

} // namespace talvix
