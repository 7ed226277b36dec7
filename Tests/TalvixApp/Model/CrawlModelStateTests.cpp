/*
 * Drives the crawl model through its start-up, its field setters and its data-free preview,
 * against the folders, preferences and runner of a test harness. Most tests first prepare what the
 * start will find, such as stored preferences, a crawl database, a held lock or a full disk, and
 * then build the model and read back its errors, sessions and store. That order matters, because
 * the model reads its preferences and opens its database as it starts. Where a start is refused,
 * tests reopen the database by themselves to see that the crawl in it kept its state.
 */
#include "Support/FullDisk.h"
#include "Support/LeftLog.h"
#include "TalvixApp/Model/DataFolderLock.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixApp/Model/Support/FieldSpy.h"
#include "TalvixApp/Model/Support/LockFixtures.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixCore/Screens/History/SavedCrawls.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace talvix {
namespace {

using test::FieldSpy;
using test::ModelHarness;

// Each case writes its preferences before the model is built, then compares what the model holds
// with what the map scene holds. A stored value counts only when both its type and its exact text
// match; otherwise the default applies, the same as with nothing stored.
TEST(CrawlModelConstruction, ReadsItsPreferencesWithStrictDefaults)
{
    // One row of the table: store writes the preferences, the other fields are what the model and
    // scene must then show, and name labels a failure.
    struct Case {
        const char* name;
        std::function<void(Preferences&)> store;
        Detail detail;
        MapStyle style;
        MapColorMode color;
        int detailLimit;
        bool animate;
    };
    const Case cases[] = {
        {"nothing stored", [](Preferences&) {}, Detail::basic, MapStyle::rings, MapColorMode::section, 2000, true},
        {"exact texts",
         [](Preferences& p) {
             p.set(PreferenceKeys::detailLevel, QString("advanced"));
             p.set(PreferenceKeys::mapStyle, QString("constellation"));
             p.set(PreferenceKeys::mapColor, QString("depth"));
             p.set(PreferenceKeys::mapGroupLimit, qint64(500));
             p.set(PreferenceKeys::mapAnimate, false);
         },
         Detail::advanced, MapStyle::constellation, MapColorMode::depth, 500, false},
        {"texts of another case or type",
         [](Preferences& p) {
             // The match is case-sensitive, so "Advanced" is not "advanced" and the detail level
             // falls back to basic.
             p.set(PreferenceKeys::detailLevel, QString("Advanced"));
             p.set(PreferenceKeys::mapStyle, QString("Constellation"));
             p.set(PreferenceKeys::mapColor, QString("rainbow"));
             // The text "500" is not converted to a number, so the limit stays 2000; the earlier
             // case stores the integer 500 and gets 500. In the same way the text "false" below
             // leaves animation on.
             p.set(PreferenceKeys::mapGroupLimit, QString("500"));
             p.set(PreferenceKeys::mapAnimate, QString("false"));
         },
         Detail::basic, MapStyle::rings, MapColorMode::section, 2000, true},
    };
    for (const auto& c : cases) {
        // A fresh harness for each case keeps the preferences one case stores from reaching the
        // next.
        ModelHarness harness;
        c.store(harness.preferences());
        auto& model = harness.build();
        EXPECT_EQ(model.detail(), c.detail) << c.name;
        EXPECT_EQ(model.mapStyle(), c.style) << c.name;
        EXPECT_EQ(model.mapColor(), c.color) << c.name;
        // The scene carries its own style and colour mode beside the model's, and the two must
        // agree from the start.
        EXPECT_EQ(harness.scene->style, c.style) << c.name;
        EXPECT_EQ(harness.scene->colorMode, c.color) << c.name;
        EXPECT_EQ(harness.scene->detailLimit, c.detailLimit) << c.name;
        EXPECT_EQ(harness.scene->animate, c.animate) << c.name;
        EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl)) << c.name;
    }
}

TEST(CrawlModelConstruction, ReducedMotionStopsTheMapAnimating)
{
    ModelHarness harness;
    // The stored choice is on, so only the reduced-motion setting can account for the scene
    // standing still. It is set before build() because the start reads it.
    harness.preferences().set(PreferenceKeys::mapAnimate, true);
    harness.reduceMotion = true;
    EXPECT_FALSE(harness.build().scene().animate);
}

TEST(CrawlModelConstruction, ASandboxKeepsItsOwnDataAndNeverMigrates)
{
    ModelHarness harness;
    // Two folder levels that do not exist yet: the start has to create both before it can put a
    // database there.
    const auto sandbox = harness.folder().path() / "trial" / "deep";
    harness.environment.sandbox = QString::fromStdString(sandbox.string());
    // A database in the former folder is what makes an ordinary start move its data. With a
    // sandbox set, that folder must still be there afterwards.
    harness.folder().write("share/Talvix/crawls.sqlite", "old data");
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), std::nullopt);
    EXPECT_EQ(model.databaseURL(), (sandbox / "crawls.sqlite").string());
    EXPECT_TRUE(std::filesystem::exists(sandbox / "crawls.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(harness.folder().path() / "share" / "Talvix")); // not moved
    // Changing the detail level writes a preference. If that write went to the standard file
    // instead of the sandbox's own, the file would exist and its state would no longer be missing.
    model.setDetail(Detail::advanced);
    const Preferences standard(DataLocations::resolve(harness.environment).standardPreferencesFile);
    EXPECT_EQ(standard.fileState(), Preferences::FileState::missing);
}

TEST(CrawlModelConstruction, UnreadableSettingsAreKeptBesideAFreshFileAndTheWindowSaysSo)
{
    ModelHarness harness;
    const QString file = DataLocations::resolve(harness.environment).preferencesFile;
    std::filesystem::create_directories(std::filesystem::path(file.toStdString()).parent_path());
    // The JSON breaks off after a key, so it cannot be parsed. The temporary stream closes at the
    // end of this statement, which puts the text on disk before the model reads it.
    std::ofstream(file.toStdString()) << "{\"version\":1,\"values\":{\"crawlSettings\":";
    auto& model = harness.build();
    ASSERT_TRUE(model.error());
    // rfind with position 0 finds the text only at the very beginning, so this is a starts-with
    // check. The rest of the message holds the path of the kept file, which is checked separately
    // once that file has been found.
    EXPECT_EQ(model.error()->rfind("Kelmar could not read its saved settings and started from the default ones. The "
                                   "file it could not read was kept as \u201C",
                                   0),
              0u)
        << *model.error();
    const auto folder = std::filesystem::path(file.toStdString()).parent_path();
    std::vector<std::filesystem::path> kept;
    // The kept file is recognised by the mark in its name, and there must be exactly one. Its
    // content must equal the broken text byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find("(unreadable ") != std::string::npos) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::readFile(kept[0]), "{\"version\":1,\"values\":{\"crawlSettings\":");
    EXPECT_NE(model.error()->find(kept[0].string()), std::string::npos);
    // The first change starts the new file; the kept one stays as it was.
    model.setDetail(Detail::advanced);
    EXPECT_EQ(Preferences(file).fileState(), Preferences::FileState::loaded);
    EXPECT_EQ(test::readFile(kept[0]), "{\"version\":1,\"values\":{\"crawlSettings\":");
}

TEST(CrawlModelConstruction, MigratedSettingsAreWhatTheFirstLaunchStartsFrom)
{
    ModelHarness harness;
    // Even an empty database file makes the former folder one to migrate; the last check sees the
    // new folder in its place.
    harness.folder().write("share/Talvix/crawls.sqlite", "");
    {
        // The former preferences are filled in through their own object, which goes out of scope
        // before the model is built and reads the migrated file.
        Preferences former(DataLocations::resolve(harness.environment).formerPreferencesFile);
        CrawlSettings settings;
        settings.concurrency = 3;
        settings.userAgent = "Talvix/2.0";
        SavedSettings::save(former, settings);
        former.set(PreferenceKeys::detailLevel, QString("advanced"));
    }
    auto& model = harness.build();
    EXPECT_EQ(model.settings().concurrency, 3);
    // Not every value is carried over as it stands: the concurrency of 3 survives the move, while
    // the stored user agent gives way to the current default.
    EXPECT_EQ(model.settings().userAgent, CrawlSettings::defaultUserAgent);
    EXPECT_EQ(model.detail(), Detail::advanced);
    // A later write keeps the migrated values rather than writing defaults over them.
    model.setUrlInput("example.com");
    EXPECT_EQ(model.savedSettings().concurrency, 3);
    EXPECT_TRUE(std::filesystem::exists(harness.folder().path() / "share" / "Kelmar"));
}

TEST(CrawlModelConstruction, ADatabaseThatCannotBeOpenedLeavesTheModelWithoutStore)
{
    ModelHarness harness;
    // A directory sits where the database file belongs, and SQLite cannot open a directory as a
    // database. The start then leaves both store and engine null and reports through
    // startupError(), while error() stays empty.
    std::filesystem::create_directories(harness.folder().path() / "share" / "Kelmar" / "crawls.sqlite");
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), "Cannot open crawl database.");
    EXPECT_EQ(model.store(), nullptr);
    EXPECT_EQ(model.engine(), nullptr);
    EXPECT_EQ(model.error(), std::nullopt);
    EXPECT_TRUE(model.sessions().empty());
    // start() must cope with the null store and engine. No address has been typed in, so it
    // answers with the address message.
    model.start();
    EXPECT_EQ(model.error(), "Enter a valid HTTP or HTTPS website address.");
}

TEST(CrawlModelConstruction, ASecondCopyLeavesTheFirstOnesRunningCrawlAlone)
{
    ModelHarness harness;
    const auto running = test::storedSession(harness.store(), "https://example.com/", CrawlState::running);
    const auto locations = DataLocations::resolve(harness.environment);
    // The test itself holds the lock as the first copy would, and keeps it for the whole test, so
    // the model finds the folder taken.
    DataFolderLock firstCopy(locations.lockFile);
    ASSERT_TRUE(firstCopy.held());
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), "The crawl database is in use by another copy of Kelmar.");
    EXPECT_EQ(model.store(), nullptr);
    CrawlStore check(locations.databaseFile.toStdString());
    // The start-up repair turns a running crawl into an interrupted one. Finding it still running
    // shows that the refused start did not repair the other copy's crawl.
    EXPECT_EQ(check.session(running.id)->state, CrawlState::running);
}

// A copy stopped without letting go of its lock, then the disk filled up: the lock cannot be taken
// over, and start-up says so instead of blaming another copy, leaving the crawl it ran as it was.
TEST(CrawlModelConstruction, ALockThatAFullDiskKeepsFromBeingTakenOverIsNoOtherCopy)
{
    ModelHarness harness;
    const auto locations = DataLocations::resolve(harness.environment);
    CrawlSession running;
    {
        CrawlStore store(locations.databaseFile.toStdString());
        running = test::storedSession(store, "https://example.com/", CrawlState::running);
    }
    test::leaveLockOfACopyThatIsGone(locations.lockFile);
    {
        // Writes fail only while the model is being built. They work again once this block ends,
        // so the database can be opened below to check the crawl's state.
        test::WritesFail full;
        harness.build();
    }
    auto& model = harness.model();
    EXPECT_EQ(model.startupError(), "Kelmar could not write the lock file of its crawl database.\nCrawl database "
                                    "folder: " +
                                        locations.dataFolder.toStdString());
    EXPECT_EQ(model.store(), nullptr);
    CrawlStore check(locations.databaseFile.toStdString());
    EXPECT_EQ(check.session(running.id)->state, CrawlState::running);
}

TEST(CrawlModelConstruction, AFileOfANewerBuildIsRefusedWithBothVersionsNamed)
{
    ModelHarness harness;
    const auto running = test::storedSession(harness.store(), "https://example.com/", CrawlState::running);
    // A version number above the one this build knows marks the file as newer. The number must
    // come back in the message, and both it and the running crawl must be unchanged in the file.
    harness.store().run("PRAGMA user_version=9");
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), dataversion::newerFileMessage(9));
    EXPECT_EQ(model.store(), nullptr);
    EXPECT_TRUE(model.sessions().empty());
    // A plain connection reads the file here, so the check does not depend on CrawlStore, which is
    // made for this build's layout.
    sqlite::Connection check(DataLocations::resolve(harness.environment).databaseFile.toStdString());
    EXPECT_EQ(check.rows("PRAGMA user_version"), (std::vector<std::vector<std::string>>{{"9"}}));
    EXPECT_EQ(check.rows("SELECT json_extract(data,'$.state') FROM sessions"),
              (std::vector<std::vector<std::string>>{{"running"}}))
        << "not recovered: the file is the newer build's";
}

// A newer build that stopped without closing its file leaves its last commits, the newer version
// among them, in the log beside it: the start reads the version there before anything opens the
// file, and leaves the folder as it found it, lock included.
TEST(CrawlModelConstruction, ANewerBuildsLeftLogIsNeitherReplayedNorJoined)
{
    ModelHarness harness;
    const std::filesystem::path file = DataLocations::resolve(harness.environment).databaseFile.toStdString();
    {
        CrawlStore store(file.string());
        store.recover();
        test::storedSession(store, "https://example.com/", CrawlState::completed);
    }
    // The version 9 and the changed seed are left in the log, so a start that looked at the main
    // file alone would miss that the data is newer.
    test::leaveLogBeside(file, "PRAGMA user_version=9;UPDATE sessions SET seed='https://newer.example/'");
    const auto before = test::folderContents(file.parent_path());
    ASSERT_EQ(before.size(), 3u) << "the file, its log and the log's index";
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), dataversion::newerFileMessage(9));
    EXPECT_EQ(model.store(), nullptr);
    // Comparing the whole folder catches a replayed log, a removed index and a leftover lock file
    // in one check.
    EXPECT_EQ(test::folderContents(file.parent_path()), before);
}

TEST(CrawlModelConstruction, StartUpRepairsTheStoreAndAttachesTheRenderer)
{
    ModelHarness harness;
    const auto left = test::storedSession(harness.store(), "https://example.com/", CrawlState::running);
    // With this off, the start opens no crawl, so the route stays on the new-crawl screen and
    // session() is empty although one crawl is listed.
    harness.preferences().set(PreferenceKeys::openLastCrawl, false);
    auto& model = harness.build();
    ASSERT_EQ(model.sessions().size(), 1u);
    EXPECT_EQ(model.sessions().front().state, CrawlState::interrupted);
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
    EXPECT_EQ(model.session(), std::nullopt);
    EXPECT_TRUE(harness.runner->hasRenderer());
}

// A database the former store wrote, which the start-up task converts before anything opens it.
std::filesystem::path formerDatabase(const ModelHarness& harness)
{
    const auto path = harness.folder().path() / "share" / "Kelmar" / "crawls.sqlite";
    std::filesystem::create_directories(path.parent_path());
    // The tests work on a copy, since the conversion rewrites the database and the stored sample
    // has to stay in its former layout for the next run.
    std::filesystem::copy_file(std::filesystem::path(TALVIX_TEST_DATA_DIR) / "CrawlStore" / "former-layout.sqlite",
                               path);
    return path;
}

TEST(CrawlModelConstruction, StartUpConvertsADatabaseOfTheFormerLayoutThenOpensIt)
{
    ModelHarness harness;
    formerDatabase(harness);
    harness.preferences().set(PreferenceKeys::openLastCrawl, false);
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), std::nullopt);
    EXPECT_EQ(model.startupProgress(), std::nullopt) << "the line goes once the conversion ends";
    ASSERT_NE(model.store(), nullptr);
    ASSERT_EQ(model.sessions().size(), 2u);
    EXPECT_EQ(model.sessions().front().state, CrawlState::interrupted) << "the start-up repair ran after it";
    EXPECT_TRUE(harness.runner->hasRenderer());
}

TEST(CrawlModelConstruction, StartUpSaysSoWhileItMakesAnOlderFilesFiguresAgain)
{
    ModelHarness harness;
    {
        auto& store = harness.store();
        const auto crawl = test::storedSession(store, "https://example.com/", CrawlState::completed);
        test::storedPage(store, crawl.id, "https://example.com/", "done", 200);
        store.finalize(crawl.id, crawl.seed);
        // The lower version number makes the file look older, so the start has its figures to make
        // again.
        store.run("PRAGMA user_version=3");
    }
    harness.preferences().set(PreferenceKeys::openLastCrawl, false);
    // construct() leaves the start-up task still to run, so the listener can be connected first;
    // settle() then runs it. After build() the progress line would already have come and gone.
    auto& model = harness.construct();
    std::vector<std::string> shown;
    QObject::connect(&model, &CrawlModel::changed, [&](ModelField field) {
        // The field also changes when the line is cleared, so only changes that leave a text are
        // recorded. Exactly one is expected.
        if (field == ModelField::startupProgress && model.startupProgress()) shown.push_back(*model.startupProgress());
    });
    harness.settle();
    EXPECT_EQ(shown, std::vector<std::string>{"Updating the crawl database"});
    EXPECT_EQ(model.startupProgress(), std::nullopt) << "the line goes once the start-up task ends";
    EXPECT_EQ(model.store()->number("SELECT COUNT(*) FROM figure_sessions"), 1);
}

// Figures of older definitions are made again once the start is over, one crawl at a time while
// every crawl is listed and opens; one crawl whose figures cannot be made again is listed as such
// and tried again at the next start, instead of failing this start and every later one.
TEST(CrawlModelConstruction, FiguresAreBroughtUpToDateAfterTheStartAndOneThatCannotBeIsListed)
{
    ModelHarness harness;
    std::string broken;
    {
        auto& store = harness.store();
        for (const std::string seed : {"https://example.com/", "https://broken.example/"}) {
            const auto crawl = test::storedSession(store, seed, CrawlState::completed);
            test::storedPage(store, crawl.id, seed, "done", 200);
            store.finalize(crawl.id, crawl.seed);
            // Each round overwrites the id, so after the loop it names the second crawl, the one
            // the trigger below refuses.
            broken = crawl.id;
        }
        store.recover();
        // As an older build left them: the figures stamped with no definitions.
        store.run("UPDATE figure_sessions SET version=0");
        // The trigger aborts an insert of figures for that one crawl only. Its text, "refused", is
        // what the model must list beside the crawl's id and repeat in its error.
        store.run("CREATE TRIGGER refuse BEFORE INSERT ON figure_sessions WHEN NEW.crawl=(SELECT key FROM crawls "
                  "WHERE id='" +
                  broken + "') BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    auto& model = harness.construct();
    std::vector<CrawlModel::FigureRebuild> shown;
    bool listedMeanwhile = true;
    QObject::connect(&model, &CrawlModel::changed, [&](ModelField field) {
        if (field != ModelField::figureRebuild || !model.figureRebuild()) return;
        shown.push_back(*model.figureRebuild());
        // Checked at each progress step: the start must be over and both crawls listed while the
        // figures are still being made.
        listedMeanwhile = listedMeanwhile && !model.startingUp() && model.sessions().size() == 2;
    });
    harness.settle();
    EXPECT_EQ(model.startupError(), std::nullopt);
    // Progress is shown ahead of each crawl: 0 of 2, then 1 of 2. There is no 2 of 2, because the
    // field is emptied at the end, and the crawl that fails still takes its turn.
    EXPECT_EQ(shown, (std::vector<CrawlModel::FigureRebuild>{{0, 2}, {1, 2}}));
    EXPECT_TRUE(listedMeanwhile);
    EXPECT_EQ(model.figureRebuild(), std::nullopt);
    EXPECT_EQ(model.sessions().size(), 2u);
    EXPECT_EQ(model.unrebuilt(), (std::map<std::string, std::string>{{broken, "refused"}}));
    EXPECT_EQ(model.error(), SavedCrawls::unrebuiltMessage(1, "refused", NumberStyle{}));
    // The refused crawl stays on the store's list of figures to make, which is what lets the next
    // start try again. Of the two rows set to version 0, only the other crawl's now has version 8.
    EXPECT_EQ(model.store()->figureRebuilds(), std::vector<std::string>{broken});
    EXPECT_EQ(model.store()->number("SELECT COUNT(*) FROM figure_sessions WHERE version=8"), 1);
}

// A start-up repair that fails says which one, and every crawl is listed all the same, a crawl
// left running made resumable; the repair is tried again at the next start.
TEST(CrawlModelConstruction, ARepairThatFailsIsNamedAndTheCrawlsAreListed)
{
    ModelHarness harness;
    std::string left;
    {
        auto& store = harness.store();
        const auto crawl = test::storedSession(store, "https://example.com/", CrawlState::completed);
        test::storedPage(store, crawl.id, "https://example.com/", "done", 200);
        store.finalize(crawl.id, crawl.seed);
        left = test::storedSession(store, "https://left.example/", CrawlState::running).id;
        store.run("PRAGMA user_version=3");
        // The trigger makes the repair of the figures fail with a known text, while the separate
        // repair of crawls left running can still go through.
        store.run("CREATE TRIGGER refuse BEFORE INSERT ON figure_rebuilds BEGIN SELECT RAISE(ABORT,'disk full'); END");
    }
    harness.preferences().set(PreferenceKeys::openLastCrawl, false);
    auto& model = harness.build();
    EXPECT_EQ(model.error(), "The start-up repair of the figures of an older file failed (disk full). The crawls are "
                             "listed as they are; the next start tries it again.");
    ASSERT_EQ(model.sessions().size(), 2u);
    for (const auto& session : model.sessions())
        if (session.id == left) {
            EXPECT_EQ(session.state, CrawlState::interrupted);
        }
    // The version stays at 3, so the next start sees an older file again and repeats the repair.
    EXPECT_EQ(model.store()->number("PRAGMA user_version"), 3);
}

// On a full disk the repair cannot mark a crawl left running: no engine runs it, so it is shown
// and opened as interrupted, with what it found, and the error says the repair failed. Its pages
// in hand were not put back in the queue, so it opens on what it found, not on the live screen's
// card that says they were.
TEST(CrawlModelConstruction, ACrawlLeftRunningThatTheRepairCannotMarkOpensAsInterrupted)
{
    // Declared before the harness, so it is destroyed after it: C++ destroys locals in reverse
    // order.
    test::FullDisk disk;
    ModelHarness harness;
    std::string left;
    {
        auto& store = harness.store();
        const auto done = test::storedSession(store, "https://done.example/", CrawlState::completed);
        test::storedPage(store, done.id, "https://done.example/", "done", 200);
        store.finalize(done.id, done.seed);
        store.recover(); // a file of this build: only the crawl left running needs the repair
        left = test::storedSession(store, "https://left.example/", CrawlState::running).id;
        test::storedPage(store, left, "https://left.example/", "done", 200);
        test::storedPage(store, left, "https://left.example/a", "done", 404);
    }
    // The disk fills only after the sample crawls are saved, so reading them works and the
    // repair's write is what fails.
    disk.fill();
    auto& model = harness.build(); // opens the crawl saved last: the one left running
    EXPECT_EQ(model.error(), "The start-up repair of the crawls left running failed (The disk is full (database or "
                             "disk is full)). The crawls left running are shown as interrupted; the next start tries "
                             "it again.");
    for (const auto& session : model.sessions())
        EXPECT_NE(session.state, CrawlState::running) << session.seed;
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->id, left);
    EXPECT_EQ(model.session()->state, CrawlState::interrupted);
    EXPECT_FALSE(model.active());
    EXPECT_FALSE(harness.scene->live);
    ASSERT_TRUE(model.report()) << "its figures";
    // Both stored pages count as crawled, the one answered with 404 included.
    EXPECT_EQ(model.summary().crawled, 2);
    EXPECT_EQ(model.route(), Route(Route::Screen::overview));
    disk.empty();
}

TEST(CrawlModelConstruction, AConversionThatFailsOpensNothingAndSaysWhy)
{
    ModelHarness harness;
    const auto path = formerDatabase(harness);
    {
        sqlite::Connection raw(path.string());
        // The conversion creates a table of this name, so one that already exists makes it fail.
        // SQLite's own words then appear inside the start-up error.
        raw.run("CREATE TABLE page_rows(x)");
    }
    auto& model = harness.build();
    EXPECT_EQ(model.startupError(), "The crawl database could not be brought to its new layout (table page_rows "
                                    "already exists). The file was left as it was.");
    EXPECT_EQ(model.startupProgress(), std::nullopt);
    EXPECT_EQ(model.store(), nullptr);
    EXPECT_TRUE(model.sessions().empty());
}

TEST(CrawlModelFields, MapChoicesAreStoredAndRedrawnOnEveryWrite)
{
    ModelHarness harness;
    auto& model = harness.build();
    FieldSpy spy(model);
    auto& state = *harness.scene;
    // This step brings the layout up to date with the graph. Without it, the check that rewriting
    // the current style asks for no new layout would have no settled state to compare with.
    state.step(0); // laid out: nothing pending
    const auto revision = model.mapRevision();

    model.setMapStyle(MapStyle::rings); // the current one
    EXPECT_EQ(state.layoutRevision(), state.graph().structureRevision());
    EXPECT_EQ(model.defaults().text(PreferenceKeys::mapStyle), QString("rings"));
    // Writing the current style still counts as a redraw, although the field reports no change.
    EXPECT_EQ(model.mapRevision(), revision + 1);
    EXPECT_EQ(spy.count(ModelField::mapStyle), 0);

    model.setMapStyle(MapStyle::constellation);
    // The revision -1 matches no graph structure, so a real change of style forces a new layout at
    // the next step.
    EXPECT_EQ(state.layoutRevision(), -1);
    EXPECT_EQ(state.style, MapStyle::constellation);
    EXPECT_EQ(spy.count(ModelField::mapStyle), 1);

    const auto generation = state.staticGeneration();
    model.setMapColor(MapColorMode::section); // the current one
    EXPECT_GT(state.staticGeneration(), generation);
    EXPECT_EQ(model.defaults().text(PreferenceKeys::mapColor), QString("section"));
    // Three writes, three redraws: rings, constellation and section each add one, even though the
    // first and last changed nothing.
    EXPECT_EQ(model.mapRevision(), revision + 3);
    EXPECT_EQ(spy.count(ModelField::mapColor), 0);
}

TEST(CrawlModelFields, EqualValuesAreSilentExceptWhereEveryWriteCounts)
{
    ModelHarness harness;
    auto& model = harness.build();
    FieldSpy spy(model);
    model.setRoute(Route::Screen::newCrawl);
    model.setProblem(StartProblem{StartProblem::Kind::unreachable, "a.test", "No response"});
    model.setProblem(StartProblem{StartProblem::Kind::unreachable, "a.test", "No response"});
    model.setPendingDelete({});
    model.setPendingDelete({});
    model.setDetail(Detail::basic);
    EXPECT_EQ(spy.count(ModelField::route), 0);
    EXPECT_EQ(spy.count(ModelField::problem), 1);
    // Both writes are reported although they hold the same empty value. The problem field above
    // differs: its second, equal write is silent, giving a count of 1.
    EXPECT_EQ(spy.count(ModelField::pendingDelete), 2);
    EXPECT_EQ(spy.count(ModelField::detail), 0);
    EXPECT_EQ(model.defaults().text(PreferenceKeys::detailLevel), QString("basic")); // written again
}

TEST(CrawlModelFields, SettingsArePersistedOnEveryWrite)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto settings = model.settings();
    settings.maxDepth = 4;
    model.setSettings(settings);
    EXPECT_EQ(SavedSettings::load(model.defaults()).maxDepth, 4);
    // Removing the saved entry exposes a skipped write: if the second, unchanged call did not
    // save, the depth of 4 could not be read back.
    model.defaults().remove(PreferenceKeys::crawlSettings);
    model.setSettings(settings); // unchanged, still saved
    EXPECT_EQ(SavedSettings::load(model.defaults()).maxDepth, 4);
}

TEST(CrawlModelFields, ComputedProperties)
{
    ModelHarness harness;
    auto& model = harness.build();
    EXPECT_FALSE(model.active());
    EXPECT_EQ(model.host(), "");
    EXPECT_EQ(model.elapsed(), 0);

    auto interrupted = test::storedSession(harness.store(), "https://Shop.Example.com:8443/a", CrawlState::interrupted);
    // An end 5 seconds before the start would give -5; the elapsed time is held at 0 instead.
    interrupted.ended = interrupted.started.addingSeconds(-5); // ended before it started
    model.open(interrupted);
    harness.settle();
    EXPECT_FALSE(model.active());
    // The host keeps its capitals but drops the port 8443 and the path.
    EXPECT_EQ(model.host(), "Shop.Example.com"); // as written
    EXPECT_EQ(model.elapsed(), 0);
}

TEST(CrawlModelPreview, StartsLikeTheModelButWithoutData)
{
    ModelHarness harness;
    harness.preferences().set(PreferenceKeys::mapStyle, QString("constellation"));
    CrawlSettings settings;
    settings.concurrency = 9;
    SavedSettings::save(harness.preferences(), settings);
    // The preview reads the stored preferences and settings as a normal start does, but opens no
    // database. Store and engine are therefore null without this being a start-up error, and the
    // size shows a dash.
    const auto preview = CrawlModel::preview(harness.environment);
    EXPECT_EQ(preview->store(), nullptr);
    EXPECT_EQ(preview->engine(), nullptr);
    EXPECT_EQ(preview->startupError(), std::nullopt);
    EXPECT_EQ(preview->databaseSize(), "—");
    EXPECT_EQ(preview->mapStyle(), MapStyle::constellation);
    EXPECT_EQ(preview->settings().concurrency, 9);
    EXPECT_EQ(preview->toolkitTab(), "llms");
    // No data folder may appear on disk, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(harness.folder().path() / "share"));
}

} // namespace
} // namespace talvix
