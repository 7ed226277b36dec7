/*
 * Passes one result between threads through an optional guarded by a mutex and a condition
 * variable.
 */
#include "TalvixApp/Web/RenderHandoff.h"

namespace talvix {

void RenderHandoff::complete(Result result)
{
    {
        std::lock_guard lock(mutex_);
        if (result_) return;
        result_ = std::move(result);
    }
    done_.notify_all();
}

std::optional<RenderHandoff::Result> RenderHandoff::wait(std::stop_token stop,
                                                         std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    // The predicate catches a result stored before the wait began and ignores spurious wake-ups.
    done_.wait_until(lock, stop, deadline, [&] { return result_.has_value(); });
    return result_;
}

} // namespace talvix
