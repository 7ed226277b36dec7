/*
 * Runs queued jobs one after another on a single thread. run queues a job with its stop source,
 * loop takes it out, notes the source in `running_` and calls the job unlocked, and shutDown stops
 * queued and running jobs before it joins. `mutex_` guards the queue and `running_`.
 */
#include "TalvixCore/Screens/Updates/UpdateWorker.h"

namespace talvix {

// `thread_` is declared last, so the mutex, condition and queue exist before loop starts.
UpdateWorker::UpdateWorker() : thread_([this](std::stop_token stop) { loop(stop); }) {}

UpdateWorker::~UpdateWorker()
{
    shutDown();
}

std::stop_source UpdateWorker::run(Job job)
{
    std::stop_source source;
    {
        const std::lock_guard lock(mutex_);
        if (thread_.get_stop_token().stop_requested()) {
            source.request_stop();
            return source;
        }
        queue_.emplace_back(std::move(job), source);
    }
    wake_.notify_one();
    return source;
}

void UpdateWorker::shutDown()
{
    {
        const std::lock_guard lock(mutex_);
        for (auto& [job, source] : queue_)
            source.request_stop();
        queue_.clear();
        if (running_.stop_possible()) running_.request_stop();
    }
    thread_.request_stop();
    // Joined without the lock, because loop needs it once more after the job returns. A job must
    // not call shutDown: the thread would be joining itself.
    if (thread_.joinable()) thread_.join();
}

void UpdateWorker::loop(std::stop_token stop)
{
    while (true) {
        Job job;
        std::stop_source source;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            job = std::move(queue_.front().first);
            source = queue_.front().second;
            queue_.pop_front();
            // Set under the same lock as the pop, so shutDown finds the job either queued or
            // running.
            running_ = source;
        }
        job(source.get_token());
        const std::lock_guard lock(mutex_);
        running_ = std::stop_source(std::nostopstate);
    }
}

} // namespace talvix
