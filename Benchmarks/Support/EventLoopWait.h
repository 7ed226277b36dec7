#pragma once

#include <QApplication>

#include <chrono>

namespace talvix::bench {

// Runs the event loop until `done` holds or two minutes pass; answers whether it holds.
template <typename Done> bool waitFor(Done done)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) return false;
    }
    return true;
}

} // namespace talvix::bench
