#include "TalvixApp/Model/BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace talvix {

void yieldToTheGUIThread()
{
#if defined(__linux__)
    // On Linux the nice value belongs to each thread and is passed on to the threads it starts.
    constexpr int backgroundNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), backgroundNice);
#endif
}

} // namespace talvix
