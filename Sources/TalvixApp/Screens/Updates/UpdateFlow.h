#pragma once

// The meta-object compiler cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include "TalvixCore/Screens/Updates/UpdatePhase.h"
#include "TalvixCore/Screens/Updates/UpdateUserDriver.h"
#endif

#include <QObject>

#include <functional>

namespace talvix {

// The observable state of one update as the update window shows it: the phase, the three
// operations its buttons call (replaced by the user driver as the update moves on), and whether a
// restart is allowed now (not while a crawl runs). GUI thread only.
class UpdateFlow : public QObject {
    Q_OBJECT
public:
    using Phase = UpdatePhase;
    using Release = UpdateRelease;

    explicit UpdateFlow(QObject* parent = nullptr);

    const Phase& phase() const { return phase_; }
    // Tells observers only when the phase differs from the current one.
    void setPhase(Phase phase);

    // Each reads the operation stored at the moment of the call; a new flow's do nothing.
    void choose(UpdateChoice choice) const;
    void cancel() const;
    void acknowledge() const;
    void setChoose(std::function<void(UpdateChoice)> operation) { choose_ = std::move(operation); }
    void setCancel(std::function<void()> operation) { cancel_ = std::move(operation); }
    void setAcknowledge(std::function<void()> operation) { acknowledge_ = std::move(operation); }

    bool restartAllowed() const { return restartAllowed_; }
    void setRestartAllowed(bool allowed);

signals:
    void phaseChanged();
    void restartAllowedChanged();

private:
    Phase phase_ = UpdatePhases::Checking{};
    std::function<void(UpdateChoice)> choose_ = [](UpdateChoice) {};
    std::function<void()> cancel_ = [] {};
    std::function<void()> acknowledge_ = [] {};
    bool restartAllowed_ = true;
};

} // namespace talvix
