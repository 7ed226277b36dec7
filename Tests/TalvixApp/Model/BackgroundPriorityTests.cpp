#include "TalvixApp/Model/BackgroundPriority.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace talvix {
namespace {

int niceOfThisThread()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Each case runs on a thread of its own, so the nice values it raises die with it.
TEST(BackgroundPriority, BackgroundWorkStepsBelowWhereverTheCallingThreadStands)
{
    const int start = niceOfThisThread();
    for (const int raisedBy : {0, 5, 12, 19}) {
        int before = 0;
        int after = 0;
        std::thread([&] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(start + raisedBy, 19));
            before = niceOfThisThread();
            yieldToTheGUIThread();
            after = niceOfThisThread();
        }).join();
        SCOPED_TRACE(before);
        EXPECT_EQ(after, std::min(before + 10, 19));
        if (before < 19) {
            EXPECT_GT(after, before);
        }
    }
}

} // namespace
} // namespace talvix
#endif
