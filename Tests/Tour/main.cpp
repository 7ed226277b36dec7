#include <QGuiApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

// Only reads images; the tour itself runs in its own processes.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    talvix::useClassicNumbers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
