#pragma once

#include <chrono>
#include <functional>

#include <QApplication>

// The event-loop steps the screen benchmarks time: waiting for background work to land, and one
// frame (the queued work of a change, its layout and its painting, as the event loop does them).
namespace talvix::bench {

inline double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the event loop until `done`, false after `limitMs`.
inline bool waitFor(const std::function<bool()>& done, double limitMs = 120'000)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (millisecondsSince(start) > limitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline void frame()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace talvix::bench
