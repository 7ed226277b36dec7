/*
 * Draws the mascot through a static paint, so KelmarWordmark can use the same drawing without
 * creating a widget.
 */
#include "TalvixApp/Studio/Mascot.h"

#include "TalvixApp/Studio/FittedImage.h"
#include "TalvixApp/Studio/KelmarArtwork.h"

#include <QPainter>

namespace talvix {

Mascot::Mascot(bool red, QWidget* parent) : QWidget(parent), red_(red)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Mascot::paint(QPainter& painter, const QRectF& frame, bool red)
{
    const auto& tinted = KelmarArtwork::tintedMascot();
    // Both choices refer to images kept for the whole run, so no image is copied here.
    drawFitted(painter, red && tinted ? *tinted : KelmarArtwork::mascot(), frame);
}

void Mascot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), red_);
}

} // namespace talvix
