/*
 * Drives `SpeedCheck` from a typed address to a saved result, using a loopback site for the first
 * answer and `FakeSpeedLoads` in place of real page loads. A run finds the page, loads it three
 * times, works out the result and saves it to the store. Much of that finishes through the event
 * loop, so tests call `settle()` before they look at the outcome. The later tests cover switching
 * between projects, devices and saved results, where answers that come too late must be dropped.
 */
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/FakeSpeedLoads.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include "Support/FixtureServer.h"
#include "Support/TempDir.h"

#include <QLocale>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace talvix {
namespace {

using test::FakeSpeedLoads;
using test::speedLoad;
using test::waitUntil;


// Builds a finished result with fixed figures. Tests tell such results apart by address, device,
// date and frames.
SpeedResult stored(const std::string& url, SpeedDevice device, double date, std::vector<SpeedFrame> frames = {})
{
    return SpeedResult(url, device, Date::fromReferenceSeconds(date), 3, SpeedTimings{0.1, 1, 2, 3, 0.1, 0.01, 4}, "", 5,
                       1000, SpeedAdvice(), true, std::move(frames));
}

class SpeedCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site.page("/page", "<!doctype html><html><head><title>Hi</title></head><body><h1>Hello</h1></body></html>");
        site.page("/pdf", "%PDF-1.4", "application/pdf");
        site.page("/gone", "<html><body>gone</body></html>", "text/html", 404);
        site.start();
        // Added after the start because the target needs the port. It leads back to the same
        // server, but under the name "localhost", which doesn't match the project's key and so
        // counts as another website.
        site.redirect("/away", "http://localhost:" + std::to_string(site.port()) + "/page");
    }

    SpeedCheck& check()
    {
        // Made on first use, so a test can prepare the store or the preferences before the check
        // exists. Later calls return the same one.
        if (!check_) check_ = std::make_unique<SpeedCheck>(defaults, desktop, loads.factory());
        return *check_;
    }
    // Runs the event loop until the check has nothing more to answer.
    bool settle(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        // Both conditions are needed: showing a project or opening a saved result works in the
        // background without `running()` being true.
        return waitUntil([this] { return !check().running() && check().pendingWork() == 0; }, limit);
    }
    std::string page(const std::string& path = "/page") const { return site.url(path); }
    // The loopback site's project: its host and port.
    std::string project() const { return ProjectInfo::key(site.url()); }

    test::FixtureServer site;
    // Must stand before `store`, whose database lies in this folder. Members are destroyed in
    // reverse, so the store goes before its folder does.
    test::TempDir folder;
    CrawlStore store{folder.file("crawl.sqlite").string()};
    Preferences defaults;
    std::shared_ptr<test::RecordingDesktop> desktop = std::make_shared<test::RecordingDesktop>();
    FakeSpeedLoads loads;
    // Declared last and so destroyed first, while the preferences, desktop, loads and store it was
    // given still exist.
    std::unique_ptr<SpeedCheck> check_;
};

TEST_F(SpeedCheckTest, RunsATestFromTheAddressToTheSavedResult)
{
    auto& c = check();
    std::vector<std::pair<std::string, double>> progress;
    int pictures = 0;
    // The signal names just the field that changed, so the values are read from the check at that
    // moment. This is what makes the recorded steps a true sequence.
    QObject::connect(&c, &SpeedCheck::changed, [&](SpeedCheckField field) {
        if (field == SpeedCheckField::step) progress.emplace_back(c.step(), c.fraction());
        // A change of the picture is also signalled when it is cleared, so the null ones aren't
        // counted.
        if (field == SpeedCheckField::picture && !c.picture().isNull()) {
            ++pictures;
            EXPECT_TRUE(c.running());
        }
    });
    // Main content times of 2, 3 and 1 seconds, deliberately out of order, so that taking the
    // first, last or fastest load would not always pass for taking the middle one by time.
    loads.script = {speedLoad(2.0, "middle"), speedLoad(3.0, "slow"), speedLoad(1.0, "fast")};
    c.setAddress("  " + page() + "?b=2 \n");
    c.start(project(), store);
    // The run has begun, but no event has been handled yet, so the step is still the first one and
    // the fraction 0.
    EXPECT_TRUE(c.running());
    EXPECT_EQ(c.address(), page() + "?b=2");
    EXPECT_EQ(c.step(), "Finding the page");
    EXPECT_EQ(c.fraction(), 0);
    EXPECT_EQ(desktop->awakeHeld, 1);
    ASSERT_TRUE(settle());

    EXPECT_FALSE(c.running());
    EXPECT_FALSE(c.problem());
    EXPECT_TRUE(c.picture().isNull());
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(desktop->awakeHeld, 0);
    EXPECT_EQ(desktop->awakeTaken, 1);
    // Finding the page takes the first 0.04, and each of the three loads adds 0.25: 0.04, 0.29,
    // 0.54, 0.79.
    const std::vector<std::pair<std::string, double>> expected{{"Finding the page", 0},
                                                               {"Loading the page, 1 of 3", 0.04},
                                                               {"Loading the page, 2 of 3", 0.29},
                                                               {"Loading the page, 3 of 3", 0.54},
                                                               {"Looking at the files", 0.79}};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(progress[i].first, expected[i].first);
        // The fractions are sums of floating-point numbers, so they are compared with a tiny
        // tolerance.
        EXPECT_NEAR(progress[i].second, expected[i].second, 1e-12);
    }
    EXPECT_EQ(c.step(), "Looking at the files");
    ASSERT_EQ(loads.asked.size(), 3u);
    for (const auto& [address, device] : loads.asked) {
        EXPECT_EQ(address, page() + "?b=2");
        EXPECT_EQ(device, SpeedDevice::mobile);
    }
    // None of the three loads may outlive the run.
    EXPECT_EQ(loads.alive(), 0);

    ASSERT_TRUE(c.result());
    const auto& result = *c.result();
    EXPECT_EQ(result.url, page() + "?b=2");
    EXPECT_EQ(result.loads, 3);
    EXPECT_EQ(result.mainContent, "Welcome");
    EXPECT_DOUBLE_EQ(result.timings.main, 2.0);
    EXPECT_EQ(result.bytes, 4096);
    EXPECT_EQ(result.frames.size(), 8u);
    EXPECT_EQ(result.frames.back().jpeg, "main");
    ASSERT_EQ(c.saved().size(), 1u);
    EXPECT_EQ(c.saved()[0].id, result.id);
    // The list is kept light: its entries come without frames, which have to be fetched from the
    // store by id.
    EXPECT_TRUE(c.saved()[0].frames.empty());
    EXPECT_EQ(store.speedFrames(result.id), result.frames);
}

TEST_F(SpeedCheckTest, RefusesAddressesOutsideTheProject)
{
    auto& c = check();
    const auto previous = stored(page(), SpeedDevice::mobile, 10);
    const struct {
        std::string typed;
        std::string problem;
    } cases[] = {
        {"http://localhost:" + std::to_string(site.port()) + "/page",
         "Enter a page on " + project() + ". To check another website, open its project first."},
        {"", "Enter a page\u2019s full address, such as https://" + project() + "/."},
        {"http://", "Enter a page\u2019s full address, such as https://" + project() + "/."},
    };
    for (const auto& k : cases) {
        c.setAddress(k.typed);
        c.start(project(), store);
        EXPECT_FALSE(c.running()) << k.typed;
        EXPECT_EQ(c.problem(), k.problem) << k.typed;
        // The text stays as typed, so the user can correct it.
        EXPECT_EQ(c.address(), k.typed) << k.typed;
    }
    EXPECT_TRUE(loads.asked.empty());
    // The refusal comes before anything is begun: the computer isn't kept awake and no page load
    // is asked for.
    EXPECT_EQ(desktop->awakeTaken, 0);
    EXPECT_EQ(c.pendingWork(), 0);
}

TEST_F(SpeedCheckTest, FirstAnswersThatCannotBeTimed)
{
    auto& c = check();
    // These addresses belong to the project, so the run does start. It is the page's first answer
    // that ends it, by its status, its content type or the place it redirects to.
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {"/gone", "The page answered HTTP 404, so there\u2019s nothing to time."},
        {"/pdf", "This address isn\u2019t a web page. It\u2019s application/pdf."},
        {"/away", "This address redirects to another website: http://localhost:" + std::to_string(site.port()) + "/page"},
    };
    for (const auto& k : cases) {
        c.start(page(k.path), project(), store);
        ASSERT_TRUE(settle()) << k.path;
        EXPECT_EQ(c.problem(), k.problem) << k.path;
        EXPECT_FALSE(c.result()) << k.path;
        // The step isn't reset when a run fails, so it shows how far the run came.
        EXPECT_EQ(c.step(), "Finding the page") << k.path;
    }
    EXPECT_TRUE(loads.asked.empty());
    EXPECT_EQ(desktop->awakeHeld, 0);
}

TEST_F(SpeedCheckTest, FailedLoads)
{
    auto& c = check();
    // The second load fails: two loads remain and the faster one stands for them.
    loads.script = {speedLoad(3.0, "slow"), std::string("The request timed out."), speedLoad(1.0, "fast")};
    c.start(page(), project(), store);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(c.result());
    EXPECT_EQ(c.result()->loads, 2);
    // With two loads left the middle value is the mean of 3.0 and 1.0, a time neither load had by
    // itself.
    EXPECT_DOUBLE_EQ(c.result()->timings.main, 2.0);
    EXPECT_EQ(c.result()->frames.back().jpeg, "main");
    EXPECT_FALSE(c.problem());

    // Every load fails: the last failure is the problem and the result on display stays.
    const auto shown = *c.result();
    loads.script = {std::string("one"), std::string("two"), std::string("three")};
    c.start(page(), project(), store);
    ASSERT_TRUE(settle());
    EXPECT_EQ(c.problem(), "three");
    EXPECT_EQ(c.result(), shown);
    EXPECT_EQ(c.saved().size(), 1u);
    // The third load was the last step reached. Without a usable load there are no files to look
    // at, so the fraction stays at 0.54 too.
    EXPECT_EQ(c.step(), "Loading the page, 3 of 3");
    EXPECT_NEAR(c.fraction(), 0.54, 1e-12);
}

TEST_F(SpeedCheckTest, StopAndRestartEndTheTestSilently)
{
    auto& c = check();
    // Held loads stay unfinished until released, which leaves time to stop or restart in the
    // middle of one.
    loads.hold = true;
    c.start(page(), project(), store);
    // Waiting for the picture as well makes sure that the stop has one to clear.
    ASSERT_TRUE(waitUntil([&] { return loads.alive() == 1 && !c.picture().isNull(); }));
    c.stop();
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(c.picture().isNull());
    EXPECT_FALSE(c.problem());
    // No events are handled between the stop and this line, so the load has to be gone as soon as
    // `stop()` returns.
    EXPECT_EQ(loads.alive(), 0);
    EXPECT_EQ(desktop->awakeHeld, 0);
    EXPECT_EQ(c.step(), "Loading the page, 1 of 3");

    // A start during a test ends the old one; the new progress begins afresh.
    c.start(page(), project(), store);
    ASSERT_TRUE(waitUntil([&] { return loads.alive() == 1; }));
    c.start(page(), project(), store);
    // Likewise, the second start has to end the old load itself, before the new run asks for its
    // own.
    EXPECT_EQ(loads.alive(), 0);
    EXPECT_TRUE(c.running());
    EXPECT_EQ(c.step(), "Finding the page");
    EXPECT_EQ(c.fraction(), 0);
    // Still 1: the old run's hold on the computer's sleep was given back when the new one took its
    // own.
    EXPECT_EQ(desktop->awakeHeld, 1);
    ASSERT_TRUE(waitUntil([&] { return loads.alive() == 1; }));
    // Cleared before the release, so that the second and third loads finish by themselves.
    // Otherwise they would be held in turn and the run would not end.
    loads.hold = false;
    loads.release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(c.result());
    // Only the test that ran to its end was saved.
    EXPECT_EQ(store.speedResults(project(), 200).size(), 1u);
}

TEST_F(SpeedCheckTest, ASaveErrorLeavesThePreviousResult)
{
    // Puts a table in place before the store has made its own, with a rule that data must be
    // shorter than 10 characters. A real result is longer, so saving fails inside SQLite while the
    // rest of the run works normally.
    store.run("CREATE TABLE speed_checks(id TEXT PRIMARY KEY, project TEXT NOT NULL, url TEXT NOT NULL, "
              "device TEXT NOT NULL, date REAL NOT NULL, data TEXT NOT NULL, frames TEXT NOT NULL, "
              "CHECK(length(data) < 10))");
    auto& c = check();
    c.start(page(), project(), store);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(c.problem());
    // The database's own message reaches the user as the problem.
    EXPECT_NE(c.problem()->find("CHECK constraint failed"), std::string::npos) << *c.problem();
    EXPECT_FALSE(c.result());
    EXPECT_TRUE(c.saved().empty());
}

TEST_F(SpeedCheckTest, DevicePreference)
{
    // The stored text must match exactly: "Desktop" with a capital isn't recognised and gives
    // mobile, the same as no entry.
    const struct {
        std::optional<QString> stored;
        SpeedDevice device;
    } cases[] = {{std::nullopt, SpeedDevice::mobile},
                 {QStringLiteral("desktop"), SpeedDevice::desktop},
                 {QStringLiteral("mobile"), SpeedDevice::mobile},
                 {QStringLiteral("Desktop"), SpeedDevice::mobile}};
    for (const auto& k : cases) {
        Preferences suite;
        if (k.stored) suite.set(PreferenceKeys::speedDevice, *k.stored);
        SpeedCheck c(suite, desktop, loads.factory());
        EXPECT_EQ(c.device(), k.device) << k.stored.value_or("none").toStdString();
        // Reading the preference must not write it, so even an unrecognised text is still there
        // afterwards.
        EXPECT_EQ(suite.text(PreferenceKeys::speedDevice), k.stored);
        c.setDevice(k.device); // also an unchanged device is written
        EXPECT_EQ(suite.text(PreferenceKeys::speedDevice), QString::fromUtf8(toString(k.device).data()));
    }

    auto& c = check();
    int writes = 0;
    QObject::connect(&defaults, &Preferences::changed, [&] { ++writes; });
    // Unlike `setDevice`, choosing the current device writes nothing, so the preference stays
    // absent.
    c.choose(SpeedDevice::mobile, store); // the device already chosen
    EXPECT_FALSE(defaults.contains(PreferenceKeys::speedDevice));
    loads.hold = true;
    c.start(page(), project(), store);
    // Ignored during a run, as the three loads have to be for one device. After the stop the same
    // call takes effect.
    c.choose(SpeedDevice::desktop, store); // while a test runs
    EXPECT_EQ(c.device(), SpeedDevice::mobile);
    EXPECT_EQ(writes, 0);
    c.stop();
    c.choose(SpeedDevice::desktop, store);
    EXPECT_EQ(c.device(), SpeedDevice::desktop);
    EXPECT_EQ(defaults.text(PreferenceKeys::speedDevice), QStringLiteral("desktop"));
}

TEST_F(SpeedCheckTest, ShowOpenAndChoose)
{
    const auto seed = page("/");
    const auto older = stored(page(), SpeedDevice::desktop, 100, {{0.5, "desk"}});
    const auto newer = stored(page(), SpeedDevice::mobile, 200, {{0.5, "phone"}});
    store.saveSpeed(older, project());
    store.saveSpeed(newer, project());
    // Belongs to another project and is the newest of all, so it would be the one to open if the
    // list weren't limited to the project.
    store.saveSpeed(stored("https://b.test/", SpeedDevice::mobile, 300), "b.test");
    auto& c = check();

    // The seed goes into the empty field, and the newest result opens with its filmstrip.
    c.show(project(), seed, store);
    EXPECT_EQ(c.address(), seed);
    // The field holds the seed only until the list arrives. Then the newest result opens and
    // brings its own address and device with it.
    ASSERT_TRUE(settle());
    ASSERT_EQ(c.saved().size(), 2u);
    ASSERT_TRUE(c.result());
    EXPECT_EQ(c.result()->id, newer.id);
    EXPECT_EQ(c.result()->frames, newer.frames);
    EXPECT_EQ(c.address(), page());
    EXPECT_EQ(c.device(), SpeedDevice::mobile);

    // The other device has a result for this address; then a device without one clears it.
    c.choose(SpeedDevice::desktop, store);
    ASSERT_TRUE(settle());
    // Found by the address in the field together with the new device, although it is older than
    // the result shown before.
    EXPECT_EQ(c.result()->id, older.id);
    EXPECT_EQ(c.result()->frames, older.frames);
    c.setAddress(page("/other"));
    c.choose(SpeedDevice::mobile, store);
    // Checked without `settle()`: when no saved result fits, the old one is cleared at once and
    // not after a query.
    EXPECT_FALSE(c.result());

    // The same project again keeps the field, the result and the problem, and reloads the list.
    c.open(newer, store);
    ASSERT_TRUE(settle());
    // Newer than the result on display. Showing the same project again must add it to the list
    // without opening it.
    store.saveSpeed(stored(page("/third"), SpeedDevice::mobile, 400), project());
    c.show(project(), seed, store);
    ASSERT_TRUE(settle());
    EXPECT_EQ(c.saved().size(), 3u);
    EXPECT_EQ(c.result()->id, newer.id);
    EXPECT_EQ(c.address(), page());

    // Another project empties what is shown and puts its seed into the field.
    c.show("b.test", "https://b.test/", store);
    // Also cleared at once, so the old project's results are never seen under the new project's
    // name.
    EXPECT_FALSE(c.result());
    EXPECT_TRUE(c.saved().empty());
    EXPECT_EQ(c.address(), "https://b.test/");
    ASSERT_TRUE(settle());
    EXPECT_EQ(c.saved().size(), 1u);
    EXPECT_EQ(c.result()->url, "https://b.test/");
}

// Lets a worker finish and queue its answer while the event loop is not running, so that the
// answer is handled after whatever the test does next.
void letWorkersAnswer()
{
    // Blocks the test's own thread on purpose. `waitUntil` would handle events and so deliver the
    // answer too early for these tests.
    QThread::msleep(300);
}

TEST_F(SpeedCheckTest, StaleAnswersAreDropped)
{
    store.saveSpeed(stored(page(), SpeedDevice::mobile, 100), project());
    const auto other = stored("https://b.test/", SpeedDevice::mobile, 300, {{0.5, "b"}});
    store.saveSpeed(other, "b.test");
    auto& c = check();

    // The previous project's list answers after the switch to another project.
    c.setAddress(page("/other"));
    c.show(project(), page("/"), store);
    letWorkersAnswer();
    // By now the first project's list is probably waiting in the event queue and is handled after
    // this call, when it no longer belongs to the project shown.
    c.show("b.test", "https://b.test/", store);
    ASSERT_TRUE(settle());
    ASSERT_EQ(c.saved().size(), 1u);
    EXPECT_EQ(c.saved()[0].id, other.id);

    // An older opening answers after a newer one was asked for.
    const auto first = stored("https://b.test/one", SpeedDevice::mobile, 10, {{0.5, "one"}});
    const auto second = stored("https://b.test/two", SpeedDevice::desktop, 20, {{0.5, "two"}});
    store.saveSpeed(first, "b.test");
    store.saveSpeed(second, "b.test");
    c.open(first, store);
    letWorkersAnswer();
    // The same race with openings: the queued answer for `first` comes after `second` was asked
    // for and must not replace it.
    c.open(second, store);
    ASSERT_TRUE(settle());
    EXPECT_EQ(c.result()->id, second.id);
    EXPECT_EQ(c.result()->frames, second.frames);

    // Quick clicks end on the last one, whatever order the workers answer in.
    for (int round = 0; round < 10; ++round) {
        c.open(first, store);
        c.open(second, store);
        c.open(other, store);
        ASSERT_TRUE(settle());
        EXPECT_EQ(c.result()->id, other.id) << round;
        EXPECT_EQ(c.address(), other.url);
    }

    // An opening under way is dropped when another project is shown.
    c.open(first, store);
    letWorkersAnswer();
    c.show(project(), page("/"), store);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(c.result());
    // The project's own newest result, and not the one from "b.test" whose opening was under way.
    EXPECT_EQ(c.result()->url, page());
}

// The advice is stored with the result, so a check run in a French window stores the same texts
// as one in a window with the classic numbers: counts ungrouped, "." before a fraction.
TEST_F(SpeedCheckTest, StoresItsAdviceTheSameInEveryNumberLocale)
{
    // Keeps the default locale, which is shared by the whole process, so that it can be put back
    // for the tests that follow.
    const QLocale before;
    const auto storedUnder = [&](const QLocale& window) {
        QLocale::setDefault(window);
        SpeedLoad load = speedLoad(2.0);
        // Values that a locale would write differently: French groups the digits of 12345 and puts
        // a comma in 0.25 and in 1.5 MB.
        load.reading.elements = 12345;
        load.timings.jumps = 0.25;
        load.hostBytes["cdn.other.test"] = 1'500'000;
        // Three equal loads, so the choice of the middle one can't influence the texts.
        loads.script = {load, load, load};
        auto& c = check();
        c.setAddress(page());
        c.start(project(), store);
        EXPECT_TRUE(settle());
        EXPECT_FALSE(c.problem()) << c.problem().value_or("");
        std::vector<std::string> texts;
        for (const auto& result : store.speedResults(project(), 10)) {
            // Both runs save to the same store, so the second one also finds the first one's
            // result and has to pass over it.
            if (!c.result() || result.id != c.result()->id) continue;
            for (const auto& suggestion : result.suggestions) {
                texts.push_back(suggestion.title + " | " + suggestion.summary);
                for (const auto& item : suggestion.items)
                    texts.push_back("  " + item.name + ": " + item.detail);
            }
            // The server's answer time is measured on the loopback and differs from run to run.
            for (const auto& passed : result.passed)
                if (!passed.starts_with("The server answers quickly: ")) texts.push_back(passed);
        }
        return texts;
    };
    const auto french = storedUnder(QLocale(QLocale::French, QLocale::France));
    const auto classic = storedUnder(QLocale::c());
    QLocale::setDefault(before);
    EXPECT_EQ(french, classic);
    const auto holds = [&](const std::string& text) {
        return std::find(classic.begin(), classic.end(), text) != classic.end();
    };
    // Equal lists alone would prove little, as both could be empty or wrong in the same way. These
    // lines fix the expected texts themselves.
    EXPECT_TRUE(holds("The page has a lot of elements | 12345"));
    EXPECT_TRUE(holds("The page jumps while it loads | Moves by 0.25, where 0.10 or less is good"));
    EXPECT_TRUE(holds("  cdn.other.test: 1.5 MB"));
}

TEST_F(SpeedCheckTest, TheModelMakesTheCheckAndStartsIt)
{
    test::ModelHarness harness;
    loads.hold = true;
    // Has to be set before `build()`, so that the model's check is made with the fake loads.
    harness.speed = loads.factory();
    auto& model = harness.build();
    EXPECT_FALSE(model.speed().running());
    model.checkSpeed(page()); // no crawl open: nothing happens
    EXPECT_FALSE(model.speed().running());
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));

    const auto session = test::storedSession(harness.store(), page("/"), CrawlState::completed);
    model.open(session);
    harness.settle();
    model.checkSpeed(page());
    EXPECT_TRUE(model.speed().running());
    EXPECT_EQ(model.speed().address(), page());
    EXPECT_EQ(model.route(), Route(Route::Screen::speed));
    ASSERT_TRUE(waitUntil([&] { return loads.alive() == 1; }));

    // A new crawl resets the live state, and with it the running check.
    model.setUrlInput("https://example.com/");
    // Checked right after the call, before any event is handled: starting a crawl must end the
    // check and its held load itself.
    model.start();
    EXPECT_FALSE(model.speed().running());
    EXPECT_EQ(loads.alive(), 0);
    harness.settle();

    // A preview model has a speed check as well, idle and set to the default device.
    const auto preview = CrawlModel::preview(harness.environment);
    EXPECT_FALSE(preview->speed().running());
    EXPECT_EQ(preview->speed().device(), SpeedDevice::mobile);
}

} // namespace
} // namespace talvix
