#pragma once

#include <QString>
#include <QStringList>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"

class QPaintDevice;
class QPainter;
class QRectF;

namespace talvix {

// A key-value row: the key in secondary ink at the left, the value at the right (monospaced
// 11.5-point medium, or 12-point text) in `color`, and a hairline along the bottom edge, so
// stacked rows are separated. Paints on any QPainter. A value that does not fit beside the key
// stays whole while the key wraps onto more lines beside it, word by word; only a value too wide
// for that is shortened in the middle.
struct KV {
    QString key;
    QString value;
    bool mono = false;
    DynamicColor color = Studio::ink;

    static constexpr double verticalPadding = 5;
    static constexpr double gap = 8;

    // The row's height on one line, or in a row `width` wide (below 0: on one line).
    double height(const QPaintDevice* device, double width = -1) const;
    // The width both texts need side by side.
    double naturalWidth(const QPaintDevice* device) const;
    // The key's lines and the value as drawn in a row `width` wide.
    QStringList keyLines(double width, const QPaintDevice* device) const;
    QString shownValue(double width, const QPaintDevice* device) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;

    bool operator==(const KV&) const = default;
};

} // namespace talvix
