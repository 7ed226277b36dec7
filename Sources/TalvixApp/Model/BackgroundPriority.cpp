#include "TalvixApp/Model/BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#endif

namespace talvix {

void yieldToTheGUIThread()
{
#if defined(__linux__)
    // On Linux the nice value belongs to each thread and is passed on to the threads it starts.
    // The step is taken from where the thread stands: a window started under nice 10 or more
    // would otherwise get its background work at the GUI thread's own priority, or above it.
    constexpr int backgroundStep = 10;
    constexpr int lowestPriority = 19;
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0) return;
    setpriority(PRIO_PROCESS, thread, std::min(current + backgroundStep, lowestPriority));
#endif
}

} // namespace talvix
