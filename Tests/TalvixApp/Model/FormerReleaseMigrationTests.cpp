/*
 * Checks that folders and preferences left by a former release are taken over once and never over
 * newer data. The tests seed the former folder or suite under a temporary directory, call
 * migrateFromTalvix with the support folder, the target suite and the path of the former suite,
 * then look at files and keys. A finished run is remembered by the migratedFromTalvix key in the
 * target suite, so the order of calls matters: once that key is set, a later call copies no more
 * settings.
 */
#include "TalvixApp/Model/FormerReleaseMigration.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace talvix {
namespace {

namespace fs = std::filesystem;

// The three paths are only names below dir. Nothing exists there until a test writes it, so a test
// that skips writeFormer runs without a former suite.
class FormerReleaseMigrationTest : public ::testing::Test {
protected:
    QString support() const { return QString::fromStdString(dir.file("share").string()); }
    QString formerSuite() const { return QString::fromStdString(dir.file("config/former.json").string()); }
    QString standardSuite() const { return QString::fromStdString(dir.file("config/standard.json").string()); }

    // Opens the former suite, lets fill set its values and closes it on return, so the migration
    // reads a file and not a live object. A second call loads what the first one saved and adds to
    // it.
    void writeFormer(const std::function<void(Preferences&)>& fill) const
    {
        Preferences former(formerSuite());
        fill(former);
    }

    // GoogleTest builds a new fixture for each test, so each one starts with a directory of its
    // own.
    test::TempDir dir;
};

TEST_F(FormerReleaseMigrationTest, TheFormerFolderMovesWithItsWriteAheadFiles)
{
    dir.write("share/Talvix/crawls.sqlite", "db");
    // SQLite keeps committed changes in the -wal file until they are written back to the database.
    // Moving the database alone would lose them.
    dir.write("share/Talvix/crawls.sqlite-wal", "wal");
    Preferences standard(standardSuite());
    migrateFromTalvix(support(), standard, formerSuite());
    EXPECT_FALSE(fs::exists(dir.file("share/Talvix")));
    EXPECT_EQ(test::readFile(dir.file("share/Kelmar/crawls.sqlite")), "db");
    EXPECT_EQ(test::readFile(dir.file("share/Kelmar/crawls.sqlite-wal")), "wal");
}

TEST_F(FormerReleaseMigrationTest, FoldersAreNeverMerged)
{
    dir.write("share/Talvix/crawls.sqlite", "old");
    dir.write("share/Kelmar/crawls.sqlite", "new");
    Preferences standard(standardSuite());
    migrateFromTalvix(support(), standard, formerSuite());
    // With both folders present neither is touched: a move would have to replace the database
    // already in use, and a merge would mix two of them.
    EXPECT_EQ(test::readFile(dir.file("share/Talvix/crawls.sqlite")), "old");
    EXPECT_EQ(test::readFile(dir.file("share/Kelmar/crawls.sqlite")), "new");

    test::TempDir empty;
    Preferences other;
    migrateFromTalvix(QString::fromStdString(empty.path().string()), other, formerSuite());
    EXPECT_TRUE(fs::is_empty(empty.path())); // neither folder: nothing is created here
}

TEST_F(FormerReleaseMigrationTest, CopiesWhatIsNotSetYetOnce)
{
    writeFormer([](Preferences& former) {
        former.set("mapStyle", QString("constellation"));
        former.set("mapGroupLimit", qint64(500));
        former.set("keepAwake", false);
        // This key and the next two look like entries macOS keeps among an application's defaults.
        // They are no settings of the application, so the copy has to leave them behind.
        former.set("NSWindow Frame", QString("0 0 10 10"));
        former.set("AppleLanguages", QString("en"));
        former.set("com.apple.feature", true);
    });
    Preferences standard(standardSuite());
    // Set before the migration, so the former 500 meets a 3000 that is already there. The copy
    // only fills gaps.
    standard.set("mapGroupLimit", qint64(3000));
    migrateFromTalvix(support(), standard, formerSuite());

    EXPECT_EQ(standard.text("mapStyle"), QString("constellation"));
    EXPECT_EQ(standard.integer("mapGroupLimit"), 3000); // already set: kept
    EXPECT_EQ(standard.boolean("keepAwake"), false);    // type unchanged
    EXPECT_FALSE(standard.contains("NSWindow Frame"));
    EXPECT_FALSE(standard.contains("AppleLanguages"));
    EXPECT_FALSE(standard.contains("com.apple.feature"));
    EXPECT_EQ(standard.boolean(PreferenceKeys::migratedFromTalvix), true);

    // Later changes of the former suite are never copied again.
    writeFormer([](Preferences& former) { former.set("mapColor", QString("depth")); });
    // mapColor is missing from the target suite, so filling gaps alone would copy it now. Only the
    // key set by the first call prevents that.
    migrateFromTalvix(support(), standard, formerSuite());
    EXPECT_FALSE(standard.contains("mapColor"));
}

TEST_F(FormerReleaseMigrationTest, TheFormerAgentNameIsReplacedAndOthersAreKept)
{
    // saved is the agent stored in the former suite, expected the one that SavedSettings::load
    // gives after the migration.
    struct Case {
        std::string saved;
        std::string expected;
    };
    const Case cases[] = {
        {"Talvix/2.1 (local technical SEO audit)", std::string(CrawlSettings::defaultUserAgent)},
        {"MyAuditBot/3", "MyAuditBot/3"},
        // The previous display-word default is upgraded by the settings decoder, not here.
        {"Kelmar/0.1 (local technical SEO audit)", std::string(CrawlSettings::defaultUserAgent)},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh pair of suites: the key left by one migration would stop the
        // next from copying.
        test::TempDir suites;
        const QString former = QString::fromStdString(suites.file("former.json").string());
        {
            // The inner scope closes this suite before migrateFromTalvix opens the same file.
            Preferences old(former);
            CrawlSettings settings;
            settings.userAgent = c.saved;
            // Goes along as a witness: replacing the agent must leave the rest of the saved
            // settings as they were.
            settings.concurrency = 3;
            SavedSettings::save(old, settings);
        }
        Preferences standard;
        migrateFromTalvix(support(), standard, former);
        // Read through the decoder and not as raw text, because in the third case it is the
        // decoder that changes the agent.
        const auto migrated = SavedSettings::load(standard);
        EXPECT_EQ(migrated.userAgent, c.expected) << c.saved;
        EXPECT_EQ(migrated.concurrency, 3) << c.saved;
    }
}

// The user's own file could not be read and was set aside (or left as it was): whether the former
// release's settings came over was in it. The settings start from the default ones, as the window
// says, and nothing is copied a second time, now or later.
TEST_F(FormerReleaseMigrationTest, NothingComesOverIntoASuiteWhoseOwnFileCouldNotBeRead)
{
    writeFormer([](Preferences& former) { former.set("mapStyle", QString("constellation")); });
    dir.write("config/standard.json", "{ damaged");
    {
        // Opens the damaged file as unreadable. The scope ends before the next suite opens the
        // same file and sets it aside.
        Preferences unread(standardSuite());
        migrateFromTalvix(support(), unread, formerSuite());
        EXPECT_FALSE(unread.contains("mapStyle")) << "left as it was";
    }
    Preferences standard(standardSuite());
    // Moves the damaged file away so that the suite can be saved again. The checks below mean
    // nothing without this, hence the ASSERT.
    ASSERT_TRUE(standard.setAsideUnreadable(QDateTime(QDate(2025, 1, 5), QTime(10, 42, 13))));
    migrateFromTalvix(support(), standard, formerSuite());
    EXPECT_FALSE(standard.contains("mapStyle")) << "set aside";
    // The key is set although nothing was copied. Without it the next start would find an
    // ordinary, nearly empty suite and fill it.
    EXPECT_EQ(standard.boolean(PreferenceKeys::migratedFromTalvix), true);
    // A new object reads the file again, which shows that the key reached the disk and not just
    // the memory of standard.
    Preferences fresh(standardSuite());
    migrateFromTalvix(support(), fresh, formerSuite());
    EXPECT_FALSE(fresh.contains("mapStyle")) << "the fresh file remembers";
}

TEST_F(FormerReleaseMigrationTest, AnUnreadableFormerSuiteIsTriedAgainLater)
{
    dir.write("config/former.json", "not json");
    Preferences standard;
    migrateFromTalvix(support(), standard, formerSuite());
    // Here the source is unreadable, not the target, so the key must stay unset. Setting it would
    // give up the former settings for good, even if the file became readable later.
    EXPECT_FALSE(standard.contains(PreferenceKeys::migratedFromTalvix));

    // The damaged file has to go first: a suite opened on an unreadable file never writes over it,
    // so writeFormer would save nothing.
    fs::remove(dir.file("config/former.json"));
    writeFormer([](Preferences& former) { former.set("mapStyle", QString("constellation")); });
    migrateFromTalvix(support(), standard, formerSuite());
    EXPECT_EQ(standard.text("mapStyle"), QString("constellation"));
    EXPECT_EQ(standard.boolean(PreferenceKeys::migratedFromTalvix), true);
}

} // namespace
} // namespace talvix
