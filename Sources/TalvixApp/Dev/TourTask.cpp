/*
 * Polls a condition between short sleeps, so the GUI thread can run and change what it reads.
 */
#include "TalvixApp/Dev/TourTask.h"

namespace talvix {

TourTask tourWait(ModelClock& clock, double seconds, std::function<bool()> condition)
{
    const double deadline = clock.now() + seconds;
    for (;;) {
        if (condition()) co_return;
        if (clock.now() >= deadline) co_return;
        co_await TourSleep{clock, 0.1};
    }
}

} // namespace talvix
