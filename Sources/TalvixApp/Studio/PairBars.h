#pragma once

#include <QSizeF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"

class QPainter;
class QPaintDevice;
class QRectF;

namespace talvix {

// One figure of the own site and the other side by side: two labelled capsule bars on a common
// scale (the larger figure fills its track), the own in the accent colour and the other in the
// rival colour, each followed by its figure as text. Paints on any QPainter in the width given.
struct PairBars {
    double you = 0;
    double them = 0;
    QString youText;
    QString themText;
    QString youName;
    QString themName;

    static constexpr double rowSpacing = 5;
    static constexpr double captionWidth = 74;
    static constexpr double figureWidth = 96;
    static constexpr double barHeight = 6;

    // Each row's share of its track.
    double youFraction() const;
    double themFraction() const;
    QSizeF naturalSize(const QPaintDevice* device) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;
    bool operator==(const PairBars&) const = default;
};

} // namespace talvix
