#include "TalvixApp/Studio/Rolling.h"

#include "TalvixApp/Studio/SpringAnimation.h"

namespace talvix {

namespace {
constexpr qint64 calmMilliseconds = 500;
} // namespace

Rolling::Rolling(QObject* parent) : QObject(parent), progress_(new SpringAnimation(1, this))
{
    connect(progress_, &SpringAnimation::valueChanged, this, &Rolling::updated);
}

void Rolling::change(const QString& oldText, std::optional<double> oldValue, const QString& newText,
                     std::optional<double> newValue)
{
    // Keyed on the number, like a numeric text transition: an absent number counts as 0.
    const double before = oldValue.value_or(0);
    const double after = newValue.value_or(0);
    if (before == after || oldText == newText) return;
    const bool hurried = lastChange_.isValid() && lastChange_.elapsed() < calmMilliseconds;
    // A first text rolls in without counting as a change of the number.
    if (!oldText.isEmpty()) lastChange_.start();
    if (hurried) {
        progress_->jumpTo(1);
        emit updated();
        return;
    }
    previous_ = oldText;
    rising_ = after > before;
    progress_->jumpTo(0);
    progress_->animateTo(1, Motion::rolling);
    emit updated();
}

RollingState Rolling::state() const
{
    return {previous_, progress_->value(), rising_};
}

bool Rolling::running() const
{
    return progress_->state() == QAbstractAnimation::Running;
}

} // namespace talvix
