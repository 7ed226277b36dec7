#include "TalvixApp/Model/ModelClock.h"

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
    const int milliseconds = seconds > 0 ? static_cast<int>(std::lround(seconds * 1000)) : 0;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, std::move(action));
}

} // namespace talvix
