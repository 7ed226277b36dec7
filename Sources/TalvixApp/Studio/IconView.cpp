/*
 * Shows one icon that takes no part in mouse input. Both setters only store the new value and
 * schedule a repaint; the colour is worked out while painting.
 */
#include "TalvixApp/Studio/IconView.h"

#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

IconView::IconView(Icon::Name name, double size, QWidget* parent) : QWidget(parent), name_(name), size_(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setName(Icon::Name name)
{
    name_ = name;
    update();
}

void IconView::setColor(std::optional<DynamicColor> color)
{
    color_ = color;
    update();
}

QSize IconView::sizeHint() const
{
    // Rounded up so a fractional size is not cut off: 12.5 asks for a 13-pixel square, and
    // paintEvent then leaves 0.25 on each side.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = color_ ? color_->resolve(Theme::appearanceOf(this)) : palette().color(QPalette::WindowText);
    const QPointF topLeft((width() - size_) / 2, (height() - size_) / 2);
    Icon::paint(painter, name_, QRectF(topLeft, QSizeF(size_, size_)), color);
}

} // namespace talvix
