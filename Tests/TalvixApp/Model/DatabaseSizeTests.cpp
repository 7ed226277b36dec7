#include "TalvixApp/Model/DatabaseSize.h"

#include "Support/TempDir.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(DatabaseSize, CountsTheFileWithItsCompanions)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    test::TempDir dir;
    const std::string database = dir.file("crawls.sqlite").string();
    EXPECT_EQ(databaseSizeText(database), "0 bytes");
    dir.write("crawls.sqlite", std::string(1500, 'x'));
    EXPECT_EQ(databaseSizeText(database), "1.5 kB");
    dir.write("crawls.sqlite-wal", std::string(1000, 'x'));
    dir.write("crawls.sqlite-shm", std::string(500, 'x'));
    EXPECT_EQ(databaseSizeText(database), "3.0 kB");
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace talvix
