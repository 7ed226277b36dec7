/*
 * Turns a button's pressed and released signals into targets for one spring, whose value the
 * button reads through scale() while painting. Each new value schedules a repaint, and the effect
 * is the button's child, so it is deleted with it.
 */
#include "TalvixApp/Shell/PressScale.h"

#include "TalvixApp/Studio/SpringAnimation.h"

#include <QAbstractButton>

namespace talvix {

PressScale::PressScale(QAbstractButton* button)
    : QObject(button), button_(button), spring_(new SpringAnimation(1, this))
{
    // Qt also emits released when the pointer is dragged off a held button, so the scale returns
    // to 1 there too.
    connect(button, &QAbstractButton::pressed, this, [this] { follow(true); });
    connect(button, &QAbstractButton::released, this, [this] { follow(false); });
    connect(spring_, &SpringAnimation::valueChanged, button, [button] { button->update(); });
}

double PressScale::scale() const
{
    return spring_->value();
}

void PressScale::follow(bool pressed)
{
    spring_->animateTo(pressed ? pressedScale : 1.0, Motion::small);
}

} // namespace talvix
