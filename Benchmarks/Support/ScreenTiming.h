#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include <QApplication>
#include <QString>
#include <QWidget>

#include "TalvixApp/Model/CrawlModel.h"

// What the benchmarks that draw with the application's screens share: the model's folders, the
// event loop's waits and frames, and the figures they print.
namespace talvix::bench {

using ScreenClock = std::chrono::steady_clock;

inline double millisecondsSince(ScreenClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(ScreenClock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The model's data and preferences in `folder`.
inline ModelEnvironment environmentIn(const std::filesystem::path& folder)
{
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    return environment;
}

// Runs the event loop until `done` (false after `limitMs`).
inline bool waitFor(const std::function<bool()>& done, double limitMs = 120'000)
{
    const auto start = ScreenClock::now();
    while (!done()) {
        if (millisecondsSince(start) > limitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Lays out and paints the whole window now.
inline void paint(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
}

// One frame: the queued work of the change, its layout and the painting of what it changed, as
// the event loop does them.
inline void frame()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace talvix::bench
