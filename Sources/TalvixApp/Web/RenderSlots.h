#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <utility>

namespace talvix {

// A gate that lets at most `limit` renders run at once and serves waiting callers first come,
// first served: a freed slot passes straight to the oldest waiter, so a newcomer never overtakes.
// Thread-safe; `acquire` blocks its caller.
class RenderSlots {
public:
    // A held slot, given back when the lease goes.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept : slots_(std::exchange(other.slots_, nullptr)) {}
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { reset(); }

        explicit operator bool() const { return slots_ != nullptr; }
        void reset();

    private:
        friend class RenderSlots;
        // Not named "slots": the Qt keyword macro would empty it in a file that includes Qt first.
        explicit Lease(RenderSlots* owner) : slots_(owner) {}
        RenderSlots* slots_ = nullptr;
    };

    explicit RenderSlots(int limit = 2) : limit_(limit) {}
    RenderSlots(const RenderSlots&) = delete;
    RenderSlots& operator=(const RenderSlots&) = delete;

    // Waits for a slot. An empty lease when `stop` was requested before one was granted.
    Lease acquire(std::stop_token stop = {});

    int limit() const { return limit_; }
    int used() const;
    int waiting() const;

private:
    void release();

    const int limit_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    int used_ = 0;
    // Tickets of the callers waiting, oldest first; a released slot goes to the front ticket.
    std::deque<std::uint64_t> queue_;
    std::uint64_t nextTicket_ = 0;
    // Tickets that were handed a slot by a release and have not taken it up yet.
    std::deque<std::uint64_t> granted_;
};

} // namespace talvix
