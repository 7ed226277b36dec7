/*
 * Keeps delayed calls in an unsorted list and runs them inside advance(), earliest first and equal
 * times in the order they were added.
 */
#include "TalvixApp/Model/Support/ManualClock.h"

#include <algorithm>

namespace talvix::test {

void ManualClock::after(double seconds, QObject* context, std::function<void()> action)
{
    calls_.push_back(Call{now_ + std::max(0.0, seconds), nextOrder_++, context, std::move(action)});
}

void ManualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    for (;;) {
        auto next = std::min_element(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        if (next == calls_.end() || next->at > target) break;
        // Taken out before it runs, as its action may add calls and invalidate `next`. An added
        // call that falls due by `target` runs in this same advance.
        Call call = std::move(*next);
        calls_.erase(next);
        now_ = std::max(now_, call.at);
        if (call.context) call.action();
    }
    now_ = target;
}

} // namespace talvix::test
