#pragma once

#include <functional>

#include <QObject>

namespace talvix {

// A screen's refresh that runs once on the next turn of the event loop, however many of the
// model's fields changed in this one. A refresh run directly in the meantime takes its place.
class QueuedRefresh {
public:
    QueuedRefresh(QObject* owner, std::function<void()> refresh) : owner_(owner), refresh_(std::move(refresh)) {}

    void request();
    // Called at the start of every refresh, queued or direct.
    void ran() { queued_ = false; }

private:
    QObject* owner_;
    std::function<void()> refresh_;
    bool queued_ = false;
};

} // namespace talvix
