/*
 * Pumps the calling thread's Qt events in slices of up to 10 ms with 2 ms sleeps between, timed on
 * the steady clock so that a change of system time can't stretch or cut a wait.
 */
#include "TalvixApp/Model/Support/EventLoop.h"

#include <QCoreApplication>
#include <QThread>

namespace talvix::test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so even a zero limit gets one check.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void spin(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

} // namespace talvix::test
