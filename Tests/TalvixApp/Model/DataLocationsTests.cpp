/*
 * Checks where the application keeps its data and how it stops two copies from sharing it. The
 * location tests feed a made-up environment to DataLocations::resolve() and compare the resulting
 * paths and mode, without creating anything at those paths. The lock tests work on real files in a
 * temporary folder, where a DataFolderLock tries to take the file on construction, gives it up on
 * destruction, and reports a refusal with its reason.
 */
#include "TalvixApp/Model/DataFolderLock.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/Support/LockFixtures.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// Sets neither a sandbox nor a tour database, which makes normal mode the starting point; tests
// for the other modes add their one or two fields.
ModelEnvironment environment()
{
    ModelEnvironment result;
    result.appDataLocation = "/home/ada/.local/share/Kelmar";
    result.configLocation = "/home/ada/.config";
    return result;
}

// The data folder is the given application folder itself and the support folder its parent. The
// lock's name is the database's with ".lock" added, so the two stay side by side.
TEST(DataLocations, NormalModeUsesTheProductFolderAndTheUsersSuite)
{
    const auto locations = DataLocations::resolve(environment());
    EXPECT_EQ(locations.mode, DataMode::normal);
    EXPECT_EQ(locations.supportFolder, "/home/ada/.local/share");
    EXPECT_EQ(locations.dataFolder, "/home/ada/.local/share/Kelmar");
    EXPECT_EQ(locations.databaseFile, "/home/ada/.local/share/Kelmar/crawls.sqlite");
    EXPECT_EQ(locations.lockFile, "/home/ada/.local/share/Kelmar/crawls.sqlite.lock");
    EXPECT_EQ(locations.preferencesFile, locations.standardPreferencesFile);
    EXPECT_TRUE(locations.migrates());
}

// The database lies directly in the sandbox folder, with no product folder in between. Preferences
// must differ from the standard file, or a trial run would change the user's own settings.
TEST(DataLocations, SandboxKeepsDatabaseAndPreferencesApart)
{
    auto env = environment();
    env.sandbox = "/tmp/trial";
    const auto locations = DataLocations::resolve(env);
    EXPECT_EQ(locations.mode, DataMode::sandbox);
    EXPECT_EQ(locations.databaseFile, "/tmp/trial/crawls.sqlite");
    EXPECT_EQ(locations.sandbox, QString("/tmp/trial"));
    EXPECT_NE(locations.preferencesFile, locations.standardPreferencesFile);
    EXPECT_FALSE(locations.migrates());
}

TEST(DataLocations, TheTourWinsOverTheSandbox)
{
    auto env = environment();
    env.sandbox = "/tmp/trial";
    // Resolved before the tour database is set, so that the same environment gives both results to
    // compare.
    const auto sandbox = DataLocations::resolve(env);
    env.tourDatabase = "/tmp/tour-42/crawls.sqlite";
    const auto tour = DataLocations::resolve(env);
    EXPECT_EQ(tour.mode, DataMode::tour);
    EXPECT_EQ(tour.databaseFile, "/tmp/tour-42/crawls.sqlite");
    // The tour's preferences go in the folder of its database, not in the sandbox that is also
    // set.
    EXPECT_EQ(tour.preferencesFile, "/tmp/tour-42/org.kelmar.Kelmar.tour.json");
    EXPECT_EQ(tour.sandbox, QString("/tmp/trial")); // still created
    EXPECT_FALSE(tour.migrates());
    // Three suites of the model's own, all different, and the former release's apart from them.
    EXPECT_NE(tour.preferencesFile, sandbox.preferencesFile);
    EXPECT_NE(tour.preferencesFile, tour.standardPreferencesFile);
    EXPECT_NE(tour.formerPreferencesFile, tour.standardPreferencesFile);
}

TEST(DataFolderLock, OneHolderAtATime)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("crawls.sqlite.lock").string());
    {
        DataFolderLock first(file);
        EXPECT_TRUE(first.held());
        // A second lock is refused even within the same process, which is what lets these tests
        // play two copies of the application.
        DataFolderLock second(file);
        EXPECT_FALSE(second.held());
    }
    // Both earlier locks are gone with their scope, so the file is free again.
    DataFolderLock afterRelease(file);
    EXPECT_TRUE(afterRelease.held());
}

// A lock is refused for another copy only while that copy runs. One left by a copy that is gone
// is taken over by writing a new one, which a full disk refuses: that is no copy in use.
TEST(DataFolderLock, ARefusalTellsACopyThatRunsFromALockThatCouldNotBeWritten)
{
    // Covers the three states of the lock file, each with and without failing writes. A running
    // holder is reported as such even when the disk is full; the write failure is the reason only
    // where the lock could otherwise have been taken.
    enum class Before { nothing, aCopyThatRuns, aCopyThatIsGone };
    struct Case {
        const char* name;
        Before before;
        bool writesFail;
        std::optional<LockRefusal> refusal;
    };
    const Case cases[] = {
        {"free", Before::nothing, false, std::nullopt},
        {"held by a copy that runs", Before::aCopyThatRuns, false, LockRefusal::heldByAnotherCopy},
        {"left by a copy that is gone", Before::aCopyThatIsGone, false, std::nullopt},
        {"free, the disk full", Before::nothing, true, LockRefusal::notWritten},
        {"held by a copy that runs, the disk full", Before::aCopyThatRuns, true, LockRefusal::heldByAnotherCopy},
        {"left by a copy that is gone, the disk full", Before::aCopyThatIsGone, true, LockRefusal::notWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString file = QString::fromStdString(dir.file("crawls.sqlite.lock").string());
        // Lives until the end of the loop's pass, so the file is still held while the second lock
        // is tried.
        std::optional<DataFolderLock> running;
        if (c.before == Before::aCopyThatRuns) running.emplace(file);
        if (c.before == Before::aCopyThatIsGone) test::leaveLockOfACopyThatIsGone(file);
        std::optional<DataFolderLock> lock;
        {
            // Writes begin to fail only after the folder and the earlier lock exist, as those need
            // the disk, and work again before the checks and the clean-up.
            std::optional<test::WritesFail> full;
            if (c.writesFail) full.emplace();
            lock.emplace(file);
        }
        // Held, refusal and text have to agree: a held lock has neither a reason nor a text, a
        // refused one has both.
        EXPECT_EQ(lock->held(), !c.refusal);
        EXPECT_EQ(lock->refusal(), c.refusal);
        EXPECT_EQ(lock->refusalText().empty(), !c.refusal);
    }
}

} // namespace
} // namespace talvix
