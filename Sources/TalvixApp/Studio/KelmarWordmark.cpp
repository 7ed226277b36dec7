/*
 * Sets the mascot and the name side by side, both placed by fractions of one width. The static
 * paint does the drawing and needs no widget. At width 200 the mascot fills 58 × 58 and the name
 * starts at 67, 133 wide.
 */
#include "TalvixApp/Studio/KelmarWordmark.h"

#include "TalvixApp/Studio/FittedImage.h"
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixApp/Studio/Mascot.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>

#include <cmath>

namespace talvix {

KelmarWordmark::KelmarWordmark(double width, QWidget* parent) : QWidget(parent), width_(width)
{
    // sizeHint reads width_, which the initialiser list has already set.
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Kelmar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize KelmarWordmark::sizeHint() const
{
    const QSizeF size = sizeFor(width_);
    // Rounded up so the artwork is not clipped: a width of 150 gives a height of 43.5, hence 44.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void KelmarWordmark::paint(QPainter& painter, const QPointF& topLeft, double width, Appearance appearance)
{
    Mascot::paint(painter, mascotFrame(width).translated(topLeft), true);
    const QImage& name = appearance == Appearance::dark ? KelmarArtwork::dark() : KelmarArtwork::light();
    drawFitted(painter, name, nameFrame(width).translated(topLeft));
}

void KelmarWordmark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), width_, Theme::appearanceOf(this));
}

} // namespace talvix
