/*
 * Paints the mascot in a fixed square that takes neither mouse nor keyboard focus, so clicks reach
 * what lies beneath.
 */
#include "TalvixApp/Studio/TalvixMark.h"

#include "TalvixApp/Studio/Mascot.h"

#include <QPainter>

#include <cmath>

namespace talvix {

TalvixMark::TalvixMark(double size, QWidget* parent) : QWidget(parent), size_(size)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QSize TalvixMark::sizeHint() const
{
    // A size of 20.5 makes a widget of 21, while `mascotFrame` keeps to 20.5.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

QRectF TalvixMark::mascotFrame() const
{
    // A size of 50 gives an inset of 3 and a frame of 44.
    const double inset = 0.06 * size_;
    return QRectF(0, 0, size_, size_).adjusted(inset, inset, -inset, -inset);
}

void TalvixMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Mascot::paint(painter, mascotFrame(), true);
}

} // namespace talvix
