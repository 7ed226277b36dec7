#pragma once

#include <QLocale>

#include "../Studio/StudioTesting.h"

namespace talvix::test {

// Screen tests read numbers in English digit grouping ("1,234"), whatever the machine's locale.
class ScreensTest : public StudioTest {
protected:
    void SetUp() override
    {
        StudioTest::SetUp();
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(previous_);
        StudioTest::TearDown();
    }

private:
    QLocale previous_;
};

} // namespace talvix::test
