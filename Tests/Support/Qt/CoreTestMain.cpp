#include <QCoreApplication>

#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

// Model tests run under a plain core application: no display, no widgets.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    talvix::useClassicNumbers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
