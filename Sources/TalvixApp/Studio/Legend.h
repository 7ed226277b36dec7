#pragma once

#include <QSizeF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/DynamicColor.h"

class QPainter;
class QPaintDevice;
class QRectF;

namespace talvix {

// A colour key: a 10-point swatch (filled, or outlined with a dashed line) beside its caption in
// 11.5-point secondary ink on one line. Paints on any QPainter.
struct Legend {
    DynamicColor color;
    QString text;
    bool dashed = false;

    static constexpr double swatch = 10;
    static constexpr double spacing = 6;

    QSizeF naturalSize(const QPaintDevice* device) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;
    bool operator==(const Legend&) const = default;
};

} // namespace talvix
