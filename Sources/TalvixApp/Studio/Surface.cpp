/*
 * Paints an optional fill and then the overhangs of what sits on it; the other way round, the fill
 * would cover the shadows.
 */
#include "TalvixApp/Studio/Surface.h"

#include <QPaintEvent>
#include <QPainter>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

Surface::Surface(QWidget* parent) : QWidget(parent) {}

void Surface::setFill(std::optional<DynamicColor> fill)
{
    fill_ = fill;
    update();
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (fill_) painter.fillRect(rect(), fill_->resolve(Theme::appearanceOf(this)));
    paintOverhangs(painter, *this, event->rect());
}

} // namespace talvix
