/*
 * Counts seconds from its own construction, so 1,500,000,000 elapsed nanoseconds read as 1.5, and
 * turns delays into precise single-shot timers bound to a context object.
 */
#include "TalvixApp/Model/ModelClock.h"

#include "TalvixApp/Model/TimerDelay.h"

#include <QTimer>

#include <cmath>

namespace talvix {

SystemModelClock::SystemModelClock()
{
    elapsed_.start();
}

double SystemModelClock::now() const
{
    return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

void SystemModelClock::after(double seconds, QObject* context, std::function<void()> action)
{
    QTimer::singleShot(timerMilliseconds(seconds), Qt::PreciseTimer, context, std::move(action));
}

} // namespace talvix
