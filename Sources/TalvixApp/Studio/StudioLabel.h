#pragma once

#include <optional>

#include <QFont>
#include <QString>

#include "TalvixApp/Studio/Icon.h"

class QPaintDevice;
class QPainter;

namespace talvix {

// An icon beside a title on one line, vertically centred: the label of buttons (6 points apart)
// and of segments (5 points apart); the icon leads, or follows the title with `iconAfter` (an
// arrow that says where the button goes). Font and colour come from the control that draws it.
struct StudioLabel {
    std::optional<Icon::Name> icon;
    double iconSize = 13;
    QString title;
    double spacing = 6;
    bool iconAfter = false;

    double width(const QFont& font, const QPaintDevice* device) const;
    // Centred in `rect`.
    void paint(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& color) const;
};

} // namespace talvix
