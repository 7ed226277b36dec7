/*
 * Holds the current phase and the replaceable operations, and emits a signal only on a real
 * change; choose, cancel and acknowledge pass the call on to the operation stored at that moment.
 */
#include "TalvixApp/Screens/Updates/UpdateFlow.h"

namespace talvix {

UpdateFlow::UpdateFlow(QObject* parent) : QObject(parent) {}

void UpdateFlow::setPhase(Phase phase)
{
    if (phase == phase_) return;
    // Stored before the signal, so a slot reading phase() gets the new one.
    phase_ = std::move(phase);
    emit phaseChanged();
}

// The operation may replace itself while it runs, so a copy is called.
void UpdateFlow::choose(UpdateChoice choice) const
{
    const auto operation = choose_;
    if (operation) operation(choice);
}

void UpdateFlow::cancel() const
{
    const auto operation = cancel_;
    if (operation) operation();
}

void UpdateFlow::acknowledge() const
{
    const auto operation = acknowledge_;
    if (operation) operation();
}

void UpdateFlow::setRestartAllowed(bool allowed)
{
    if (allowed == restartAllowed_) return;
    restartAllowed_ = allowed;
    emit restartAllowedChanged();
}

} // namespace talvix
