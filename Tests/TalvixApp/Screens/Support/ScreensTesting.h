#pragma once

#include <cstdlib>
#include <filesystem>

#include <QDir>
#include <QLocale>
#include <QString>

#include "TalvixApp/Studio/StudioTesting.h"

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

// Writes a picture of `widget` as `name`.png into the tests' output folder, for a person to look
// at; true once written.
inline bool savePicture(QWidget& widget, const QString& name)
{
    const QByteArray named = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    const QString folder = named.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(named);
    QDir().mkpath(folder);
    return grabbed(widget).save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

} // namespace talvix::test
