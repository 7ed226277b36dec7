#include <QGuiApplication>

#include <cstdlib>

#include <gtest/gtest.h>

// Only reads images; the tour itself runs in its own processes.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
