#include "TalvixApp/Model/DatabaseSize.h"

#include "Support/TempDir.h"

#include <QLocale>

#include <filesystem>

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
    EXPECT_EQ(databaseSizeText(database), "2 KB");
    dir.write("crawls.sqlite-wal", std::string(1000, 'x'));
    dir.write("crawls.sqlite-shm", std::string(500, 'x'));
    EXPECT_EQ(databaseSizeText(database), "3 KB");
    QLocale::setDefault(QLocale::system());
}

// The size reads as every other size of the window: its decimal separator, the unit in English
// ("54,9 MB" in French, never "54,9 Mo").
TEST(DatabaseSize, WritesTheWindowsDecimalsBesideAnEnglishUnit)
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    test::TempDir dir;
    const auto database = dir.write("crawls.sqlite", "");
    std::filesystem::resize_file(database, 54'940'000);
    EXPECT_EQ(databaseSizeText(database.string()), "54,9 MB");
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace talvix
