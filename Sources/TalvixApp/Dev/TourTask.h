#pragma once

#include "TalvixApp/Model/ModelClock.h"

#include <QCoreApplication>

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace talvix {

// A step of a tour script: a coroutine that starts at once, runs on the GUI thread and, when
// awaited, resumes its awaiter as it finishes. A task that finishes without suspending never
// suspends its awaiter either. The task object owns the coroutine frame.
class TourTask {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        TourTask get_return_object() { return TourTask(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                if (self.promise().continuation) return self.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TourTask(TourTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TourTask& operator=(TourTask&& other) noexcept
    {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~TourTask()
    {
        if (handle_) handle_.destroy();
    }

    bool done() const { return !handle_ || handle_.done(); }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> awaiter) noexcept { handle_.promise().continuation = awaiter; }
    void await_resume() const
    {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit TourTask(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Suspends the awaiting script for a time; the GUI thread runs meanwhile.
struct TourSleep {
    ModelClock& clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> script)
    {
        clock.after(seconds, QCoreApplication::instance(), [script] { script.resume(); });
    }
    void await_resume() const noexcept {}
};

// Tests `condition` at once and after every 0.1 s sleep, until it holds or a test finds the
// deadline passed (a time-out of 0 still tests once). Says nothing about which ended it.
TourTask tourWait(ModelClock& clock, double seconds, std::function<bool()> condition);

} // namespace talvix
