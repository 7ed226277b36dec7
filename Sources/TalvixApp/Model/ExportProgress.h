#pragma once

#include "TalvixApp/Model/ExportActivity.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

namespace talvix {

// What an export's work gets from the runner, on the run's own thread: a progress reporter for
// the card, the run's stop token (set when the model quits) and a way to ask the GUI thread for
// a value. Copies share the run.
class ExportProgress {
public:
    using Report = std::function<void(const std::string& text, std::optional<double> fraction)>;
    // Runs a call on the GUI thread later; the call is dropped once the model is gone.
    using Post = std::function<void(std::function<void()> call)>;

    ExportProgress(Report report, Post post, std::stop_token stop)
        : report_(std::move(report)), post_(std::move(post)), stop_(std::move(stop))
    {
    }

    // Shows `text` on the run's card with a bar at `fraction`, or a spinner without one. Any
    // thread; reports of a run that no longer owns the card are dropped.
    void operator()(const std::string& text, std::optional<double> fraction) const { report_(text, fraction); }

    const std::stop_token& stopToken() const { return stop_; }
    // Throws ExportCancelled once the run was asked to stop.
    void throwIfStopped() const
    {
        if (stop_.stop_requested()) throw ExportCancelled();
    }

    // Runs `ask` on the GUI thread and waits for its value, for what only the GUI thread may read.
    // Throws what `ask` throws, or ExportCancelled when the run is stopped first. Never call it on
    // the GUI thread itself.
    template <typename T> T fromGui(std::function<T()> ask) const
    {
        return whenGui<T>([ask = std::move(ask)](std::function<void(T)> deliver) { deliver(ask()); });
    }

    // Starts `start` on the GUI thread and waits until it hands its value to the deliver call it
    // is given, for GUI work that answers later (a page picture, a fetched image). The first value
    // counts; later ones are dropped. Throws what `start` throws, or ExportCancelled when the run
    // is stopped first. Never call it on the GUI thread itself.
    template <typename T> T whenGui(std::function<void(std::function<void(T)> deliver)> start) const
    {
        struct Answer {
            std::mutex mutex;
            std::condition_variable_any ready;
            std::optional<T> value;
            std::exception_ptr error;
            bool done = false;

            void finish(std::optional<T> given, std::exception_ptr failure)
            {
                {
                    const std::lock_guard lock(mutex);
                    if (done) return;
                    value = std::move(given);
                    error = failure;
                    done = true;
                }
                ready.notify_all();
            }
        };
        auto answer = std::make_shared<Answer>();
        post_([answer, start = std::move(start)] {
            try {
                start([answer](T value) { answer->finish(std::move(value), nullptr); });
            } catch (...) {
                answer->finish(std::nullopt, std::current_exception());
            }
        });
        std::unique_lock lock(answer->mutex);
        if (!answer->ready.wait(lock, stop_, [&] { return answer->done; })) throw ExportCancelled();
        if (answer->error) std::rethrow_exception(answer->error);
        return std::move(*answer->value);
    }

private:
    Report report_;
    Post post_;
    std::stop_token stop_;
};

} // namespace talvix
