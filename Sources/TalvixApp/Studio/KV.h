#pragma once

#include <QString>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"

class QPaintDevice;
class QPainter;
class QRectF;

namespace talvix {

// A key-value row: the key in secondary ink at the left, the value at the right (monospaced
// 11.5-point medium, or 12-point text) in `color`, shortened in the middle when it does not fit,
// and a hairline along the bottom edge, so stacked rows are separated. Paints on any QPainter.
struct KV {
    QString key;
    QString value;
    bool mono = false;
    DynamicColor color = Studio::ink;

    static constexpr double verticalPadding = 5;
    static constexpr double gap = 8;

    double height(const QPaintDevice* device) const;
    // The width both texts need side by side.
    double naturalWidth(const QPaintDevice* device) const;
    // The value as drawn in a row `width` wide.
    QString shownValue(double width, const QPaintDevice* device) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;

    bool operator==(const KV&) const = default;
};

} // namespace talvix
