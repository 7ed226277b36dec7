#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace talvix {

// The update engine's one thread: jobs run one after another, each with a stop token of its own
// that its caller can trigger, and that every job gets when the worker goes.
class UpdateWorker {
public:
    using Job = std::function<void(std::stop_token)>;

    UpdateWorker();
    // Stops the running job and the queued ones, and waits for the thread.
    ~UpdateWorker();
    UpdateWorker(const UpdateWorker&) = delete;
    UpdateWorker& operator=(const UpdateWorker&) = delete;

    // Queues `job`; the returned source cancels it (also while it runs).
    std::stop_source run(Job job);
    // Cancels every job and waits until none runs; later jobs are not run.
    void shutDown();

private:
    void loop(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::pair<Job, std::stop_source>> queue_;
    std::stop_source running_ = std::stop_source(std::nostopstate);
    std::jthread thread_;
};

} // namespace talvix
