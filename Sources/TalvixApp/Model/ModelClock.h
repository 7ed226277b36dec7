#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace talvix {

// The model's sense of time: a monotonic clock in seconds (the media clock the map animates
// with) and delayed calls on the GUI thread. Tests substitute a clock they step by hand.
class ModelClock {
public:
    virtual ~ModelClock() = default;

    // Seconds on a monotonic clock; only differences mean anything.
    virtual double now() const = 0;
    // Runs `action` on `context`'s thread once, `seconds` from now; dropped if `context` goes first.
    virtual void after(double seconds, QObject* context, std::function<void()> action) = 0;
};

// The real clock: the steady clock and Qt's single-shot timers.
class SystemModelClock final : public ModelClock {
public:
    SystemModelClock();
    double now() const override;
    void after(double seconds, QObject* context, std::function<void()> action) override;

private:
    QElapsedTimer elapsed_;
};

} // namespace talvix
