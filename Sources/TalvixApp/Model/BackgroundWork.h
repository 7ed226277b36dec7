#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace talvix {

// The text a user is shown for a failure caught at the model's boundary: a TalvixError's own
// sentence, or the description any other exception carries.
std::string userText(const std::exception_ptr& error);

// What a piece of background work produced: its value, or the user text of what it threw.
template <typename T> class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value)); }
    static Outcome failure(std::string text) { return Outcome(Failure{std::move(text)}); }

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    const std::string& error() const { return std::get<Failure>(state_).text; }

private:
    struct Failure {
        std::string text;
    };
    explicit Outcome(T value) : state_(std::move(value)) {}
    explicit Outcome(Failure failure) : state_(std::move(failure)) {}
    std::variant<T, Failure> state_;
};

// Work that yields nothing still reports whether it failed.
struct Done {
    bool operator==(const Done&) const = default;
};

// Runs the model's blocking store and engine calls on worker threads and hands every result back
// to the GUI thread as a queued call on `receiver`. Work never touches the model itself: it gets
// what it needs by value and returns a value.
//
// The destructor waits for running work, so no result is posted after the receiver is gone.
class BackgroundWork {
public:
    explicit BackgroundWork(QObject* receiver, int threads = 4);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs `work()` on a worker thread and then `done(Outcome<R>)` on the receiver's thread,
    // where R is what `work` returns (`Done` for void). An exception from `work` becomes a failure.
    template <typename Work, typename Then> void run(Work work, Then done)
    {
        using Raw = std::invoke_result_t<Work&>;
        using R = std::conditional_t<std::is_void_v<Raw>, Done, Raw>;
        QObject* receiver = receiver_;
        post([receiver, work = std::move(work), done = std::move(done)]() mutable {
            auto outcome = attempt<R>(work);
            QMetaObject::invokeMethod(
                receiver,
                [done = std::move(done), outcome = std::move(outcome)]() mutable { done(std::move(outcome)); },
                Qt::QueuedConnection);
        });
    }

    // Blocks until every piece of work has finished (its result may still be queued).
    void waitForIdle();

private:
    template <typename R, typename Work> static Outcome<R> attempt(Work& work)
    {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
                return Outcome<R>::success(Done{});
            } else {
                return Outcome<R>::success(work());
            }
        } catch (...) {
            return Outcome<R>::failure(userText(std::current_exception()));
        }
    }

    void post(std::function<void()> job);

    QObject* receiver_;
    QThreadPool pool_;
};

} // namespace talvix
