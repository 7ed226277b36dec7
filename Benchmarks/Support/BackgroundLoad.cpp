/*
 * Forks one endlessly looping child per requested core, then kills and reaps them on destruction.
 */
#include "Support/BackgroundLoad.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace talvix::bench {

namespace {

[[noreturn]] void spin()
{
    // The volatile writes count as visible effects, so the compiler cannot drop them.
    volatile unsigned long turns = 0;
    for (;;)
        turns = turns + 1;
}

} // namespace

BackgroundLoad::BackgroundLoad(int cores)
{
    for (int core = 0; core < cores; ++core) {
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("Cannot start the background load.");
        if (child == 0) spin();
        children_.push_back(child);
    }
}

BackgroundLoad::~BackgroundLoad()
{
    for (const pid_t child : children_)
        kill(child, SIGKILL);
    for (const pid_t child : children_)
        waitpid(child, nullptr, 0);
}

int BackgroundLoad::allBut(int spared)
{
    // hardware_concurrency() may answer 0 when the count is unknown; 0 - 1 = -1 then still gives
    // 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - spared);
}

} // namespace talvix::bench
