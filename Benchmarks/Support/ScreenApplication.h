#pragma once

#include <cstdio>
#include <memory>

#include <QApplication>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

namespace talvix::bench {

// The application a benchmark that draws runs in: on the offscreen platform unless the caller
// chose another, with the app's own fonts so that text measures as it does in the app, and with
// every printed line written at once, since a long run's figures should show as they come, even
// into a pipe. `Application` is QApplication, QGuiApplication or a subclass that watches events.
// Each benchmark still sets what it measures under itself: reduced motion, a forced appearance.
template <typename Application = QApplication> std::unique_ptr<Application> screenApplication(int& argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = std::make_unique<Application>(argc, argv);
    useClassicNumbers();
    Studio::registerFonts();
    return application;
}

} // namespace talvix::bench
