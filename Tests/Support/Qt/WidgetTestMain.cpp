#include <QApplication>

#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

// Widget tests draw off screen. The web engine's sandbox cannot start as root (CI runs as root),
// so only then is it turned off.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // The web engine shares GL contexts with the widgets; it must be asked for before the app exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    talvix::useClassicNumbers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
