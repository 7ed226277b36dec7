/*
 * Commits that reach the threshold raise a flag; the worker thread wakes on it, copies in passes
 * beside the writer, then runs one last checkpoint inside `exclusive_`.
 */
#include "TalvixCore/CrawlStore/Checkpointer.h"

namespace talvix::sqlite {

Checkpointer::Checkpointer(const std::string& path, Exclusive exclusive, int threshold)
    : connection_(path), exclusive_(std::move(exclusive)), threshold_(threshold),
      thread_([this](std::stop_token stop) { loop(stop); })
{
}

Checkpointer::~Checkpointer()
{
    thread_.request_stop();
    thread_.join();
}

void Checkpointer::committed(int frames)
{
    if (frames < threshold_) return;
    {
        const std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::loop(std::stop_token stop)
{
    try {
        // As the writer: the copied pages are synced before the log may start over.
        connection_.execute("PRAGMA synchronous=NORMAL");
    } catch (...) {
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // On a stop request this still yields true if a copy is wanted, so the stop is tested
            // again before `exclusive_`.
            if (!wake_.wait(lock, stop, [this] { return wanted_; })) return;
            // Cleared before copying, so a commit during the copy starts another round.
            wanted_ = false;
        }
        copyBesideTheWriter(stop);
        if (stop.stop_requested()) return;
        exclusive_([this] { connection_.checkpoint(); });
    }
}

void Checkpointer::copyBesideTheWriter(const std::stop_token& stop)
{
    int copiedBefore = 0;
    for (int pass = 0; pass < maxSharedPasses && !stop.stop_requested(); ++pass) {
        const int copied = connection_.checkpoint();
        // `copied` is compared with the previous pass; a small gain leaves the rest to the
        // exclusive step.
        if (copied < 0 || copied - copiedBefore < shortRest) return;
        copiedBefore = copied;
    }
}

} // namespace talvix::sqlite
