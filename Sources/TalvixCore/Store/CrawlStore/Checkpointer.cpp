#include "TalvixCore/Store/CrawlStore/Checkpointer.h"

#include <algorithm>

namespace talvix::sqlite {

Checkpointer::Checkpointer(const std::string& path, Exclusive exclusive, int threshold)
    : connection_(path), exclusive_(std::move(exclusive)), threshold_(threshold),
      shortRest_(std::min(shortRest, threshold)), wakes_(threshold, shortRest_),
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
    logPages_.store(frames, std::memory_order_relaxed);
    // A wake-up may end in a step that holds the writer off and commits its open batch early.
    // While a reader's snapshot keeps the log from starting over, one per commit would try that
    // after every save; once the log has grown by a short rest there is a pass's worth to copy.
    if (!wakes_.reached(frames)) return;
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
            if (!wake_.wait(lock, stop, [this] { return wanted_; })) return;
            wanted_ = false;
        }
        const bool shortRestLeft = copyBesideTheWriter(stop);
        if (stop.stop_requested()) return;
        if (shortRestLeft) exclusive_([this] { connection_.checkpoint(); });
    }
}

bool Checkpointer::copyBesideTheWriter(const std::stop_token& stop)
{
    int copiedBefore = 0;
    for (int pass = 0; pass < maxSharedPasses && !stop.stop_requested(); ++pass) {
        const int copied = connection_.checkpoint();
        if (copied < 0) return true;
        if (copied - copiedBefore < shortRest_) {
            // A pass that finds little new while much is left means a reader's snapshot (an
            // export) holds the copy back. The log cannot start over until that reader ends, and
            // holding the writer off then would copy the whole rest under its lock, inside the
            // saves waiting for it: a later wake-up copies it beside the writer first.
            return logPages_.load(std::memory_order_relaxed) - copied < shortRest_;
        }
        copiedBefore = copied;
    }
    return true;
}

} // namespace talvix::sqlite
