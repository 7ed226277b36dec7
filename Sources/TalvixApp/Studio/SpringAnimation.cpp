/*
 * Moves a number along a spring that is evaluated from its start values and the elapsed time, not
 * step by step. Each retarget therefore restarts the clock from the current value and velocity.
 */
#include "TalvixApp/Studio/SpringAnimation.h"

#include <algorithm>
#include <cmath>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

SpringAnimation::SpringAnimation(double value, QObject* parent)
    : QAbstractAnimation(parent), from_(value), to_(value), value_(value)
{
}

void SpringAnimation::animateTo(double target, Spring spring)
{
    if (Theme::instance().reduceMotion()) {
        jumpTo(target);
        return;
    }
    // Read before `stop`, which changes the state. A spring at rest starts with no velocity.
    const bool running = state() == QAbstractAnimation::Running;
    stop();
    spring_ = spring;
    from_ = value_;
    to_ = target;
    startVelocity_ = running ? velocity_ : 0;
    velocity_ = startVelocity_;
    if (from_ == to_ && startVelocity_ == 0) return;
    start();
}

void SpringAnimation::jumpTo(double value)
{
    stop();
    from_ = to_ = value;
    velocity_ = startVelocity_ = 0;
    set(value);
}

void SpringAnimation::updateCurrentTime(int milliseconds)
{
    const auto state = spring_.at(from_, to_, startVelocity_, milliseconds / 1000.0);
    velocity_ = state.velocity;
    // A thousandth of the distance, but at least 1e-4: going from 0 to 100 settles within 0.1.
    const double tolerance = std::max(1e-4, std::abs(to_ - from_) * 1e-3);
    if (Spring::settled(state, to_, tolerance)) {
        velocity_ = 0;
        set(to_);
        // The duration is -1, so the animation ends only when stopped.
        stop();
        return;
    }
    set(state.position);
}

void SpringAnimation::set(double value)
{
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value);
}

} // namespace talvix
