/*
 * Asks the kernel for the processor time used so far and adds its user and system parts, as
 * running totals to subtract.
 */
#include "Support/ProcessorTime.h"

#include <sys/resource.h>

namespace talvix::bench {

namespace {

double seconds(const timeval& time)
{
    // 2 s and 500,000 µs give 2.5.
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double usedBy(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

double processorSeconds()
{
    return usedBy(RUSAGE_SELF);
}

double childProcessorSeconds()
{
    return usedBy(RUSAGE_CHILDREN);
}

} // namespace talvix::bench
