#pragma once

#include <optional>

#include <QSizeF>
#include <QString>

#include "TalvixApp/Studio/DynamicColor.h"

class QPaintDevice;
class QPainter;
class QRectF;

namespace talvix {

// A short rounded label, optionally led by a coloured dot. With a tint it is written in the tint
// on the tint at 14 %; without one in secondary ink on the neutral track colour. Paints on any
// QPainter; `TagView` shows one as a widget.
struct Tag {
    QString text;
    std::optional<DynamicColor> color; // the dot
    std::optional<DynamicColor> tint;

    static constexpr double cornerRadius = 6;
    static constexpr double dotSize = 6;

    QSizeF size(const QPaintDevice* device) const;
    // A rect narrower than the natural size cuts the text with an ellipsis.
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance) const;

    bool operator==(const Tag&) const = default;
};

} // namespace talvix
