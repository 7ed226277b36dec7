#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>

namespace talvix {

// The meeting point of a crawl worker waiting for a render and the GUI-thread job doing it. The
// job completes it exactly once; the worker waits, but never past its deadline or its stop.
class RenderHandoff {
public:
    struct Failure {
        std::string message;
    };
    using Result = std::variant<std::string, Failure>;

    // The first result wins; later ones are ignored.
    void complete(Result result);
    // The result, or none when `stop` or `deadline` came first.
    std::optional<Result> wait(std::stop_token stop, std::chrono::steady_clock::time_point deadline);

private:
    std::mutex mutex_;
    std::condition_variable_any done_;
    std::optional<Result> result_;
};

} // namespace talvix
