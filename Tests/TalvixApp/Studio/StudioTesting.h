#pragma once

#include <optional>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix::test {

// Widget tests start from the same look: fonts registered, the light appearance forced and
// motion following the test's own choice.
class StudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Studio::registerFonts();
        Theme::instance().setForcedAppearance(Appearance::light);
        Theme::instance().setReduceMotion(true);
    }
    void TearDown() override
    {
        Theme::instance().setForcedAppearance(std::nullopt);
        Theme::instance().setReduceMotion(std::nullopt);
    }
};

// Lays out and shows a widget off screen, so show events and layouts run as on screen.
inline void showOffscreen(QWidget& widget)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QApplication::processEvents();
}

// The folder the tests write their pictures into (created when missing).
inline QString outputFolder()
{
    const QByteArray fromEnvironment = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    const QString folder =
        fromEnvironment.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(fromEnvironment);
    QDir().mkpath(folder);
    return folder;
}

inline QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Runs the event loop until `done` holds or about two seconds passed.
template <typename Done> bool waitFor(Done done)
{
    for (int i = 0; i < 200 && !done(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return done();
}

} // namespace talvix::test
