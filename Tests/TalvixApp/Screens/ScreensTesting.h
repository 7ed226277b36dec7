#pragma once

#include <cstdlib>
#include <filesystem>

#include <QLocale>

#include "../Studio/StudioTesting.h"

namespace talvix::test {

// Where screen tests write the pictures of what they show.
inline std::filesystem::path screenshotFolder()
{
    const char* named = std::getenv("TALVIX_TEST_OUTPUT_DIR");
    std::filesystem::path folder = named && *named ? named : TALVIX_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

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
