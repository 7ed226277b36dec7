#pragma once

#include <QImage>
#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"

class QPainter;

namespace talvix {

// The film-grain texture laid over the sidebar: one 160 × 160 tile of sparse speckles, repeated.
class Grain {
public:
    static constexpr int side = 160;

    // A new tile: about 41 % of the pixels get a speckle (white or black) of alpha 40…160, drawn
    // from the system's secure random source. A null image if the bitmap cannot be made.
    static QImage make(bool white);

    // The two tiles of this process, each made once on first use. Safe from any thread.
    static const QImage& dark();
    static const QImage& light();

    // Tiles `rect`: white speckles at 7 % on the dark look, black ones at 9 % on the light look.
    static void paint(QPainter& painter, const QRectF& rect, Appearance appearance);
};

} // namespace talvix
