#include "TalvixApp/Web/RenderSlots.h"

#include <algorithm>

namespace talvix {

RenderSlots::Lease& RenderSlots::Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        reset();
        slots_ = std::exchange(other.slots_, nullptr);
    }
    return *this;
}

void RenderSlots::Lease::reset()
{
    if (slots_) std::exchange(slots_, nullptr)->release();
}

RenderSlots::Lease RenderSlots::acquire(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    if (used_ < limit_ && queue_.empty()) {
        ++used_;
        return Lease(this);
    }
    const std::uint64_t ticket = nextTicket_++;
    queue_.push_back(ticket);
    const bool granted = changed_.wait(
        lock, stop, [&] { return std::find(granted_.begin(), granted_.end(), ticket) != granted_.end(); });
    if (granted) {
        granted_.erase(std::find(granted_.begin(), granted_.end(), ticket));
        return Lease(this);
    }
    // Stopped before a slot came (a grant would have satisfied the wait): leave the queue.
    queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
    return Lease();
}

void RenderSlots::release()
{
    std::lock_guard lock(mutex_);
    if (queue_.empty()) {
        --used_;
        return;
    }
    // The slot passes to the oldest waiter; `used_` stays as it is.
    granted_.push_back(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
}

int RenderSlots::used() const
{
    std::lock_guard lock(mutex_);
    return used_;
}

int RenderSlots::waiting() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

} // namespace talvix
