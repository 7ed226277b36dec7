/*
 * Takes export runs to their possible ends (saved, failed, cancelled, stopped by quitting) and
 * checks the card the model shows meanwhile. A job given to runExport() works on another thread,
 * so tests that look at a running export hold its job in a spin on an atomic and release it
 * afterwards. What a job reports shows on the card once the GUI thread has handled its events,
 * through processEvents(), waitUntil() or settle(). Jobs capture locals of the test by reference,
 * so a held job must be released and settled, or stopped by quit(), before the test returns.
 */
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/FieldSpy.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <thread>

namespace talvix {
namespace {

using test::ModelHarness;

class ExportRunner : public ::testing::Test {
protected:
    void SetUp() override { model = &harness.build(); }
    ModelHarness harness;
    CrawlModel* model = nullptr;
};

TEST_F(ExportRunner, ShowsTheRunThenTheSavedFileForSixSeconds)
{
    test::FieldSpy spy(*model);
    std::atomic<bool> release{false};
    // The spin keeps the run under way, so the checks below see the card of an unfinished export.
    model->runExport("Exporting site map", "/tmp/out/example.com-site-map.png", [&release](const ExportProgress&) {
        while (!release)
            std::this_thread::yield();
    });
    ASSERT_TRUE(model->exportActivity());
    EXPECT_EQ(model->exportActivity()->title, "Exporting site map");
    // The card names the file without its folder, while the saved path further down keeps the
    // whole of it.
    EXPECT_EQ(model->exportActivity()->detail, "example.com-site-map.png");
    EXPECT_EQ(model->exportActivity()->fraction, std::nullopt);
    EXPECT_EQ(model->exportActivity()->saved, std::nullopt);
    // The saved card must carry this same id: it is the running card changed, not a second one.
    const UUID id = model->exportActivity()->id;
    release = true;
    harness.settle();
    EXPECT_EQ(model->exportActivity(), (ExportActivity{"Exported", "example.com-site-map.png", std::nullopt,
                                                       "/tmp/out/example.com-site-map.png", id}));
    EXPECT_GE(spy.count(ModelField::exportActivity), 2);
    // 5.9 seconds fall just short of the six and 5.9 + 0.2 = 6.1 just past them, which pins the
    // delay from both sides.
    harness.advance(5.9);
    EXPECT_TRUE(model->exportActivity());
    harness.advance(0.2);
    EXPECT_EQ(model->exportActivity(), std::nullopt);
    EXPECT_EQ(model->error(), std::nullopt);
}

TEST_F(ExportRunner, ProgressReportsReplaceTheDetailAndFraction)
{
    // A handshake between the two threads: the job sets 1 and 3 after its reports, the test
    // answers with 2 and 4 once it has checked the card. Neither side can overtake the other.
    std::atomic<int> step{0};
    model->runExport("Building PDF report", "/tmp/report.pdf", [&step](const ExportProgress& progress) {
        progress("Page 1 of 4", 0.25);
        // Set after the report, so a test that sees 1 knows the report has already been made.
        step = 1;
        while (step == 1)
            std::this_thread::yield();
        // A report without a fraction clears the 0.25 shown before; the old value is not kept.
        progress("Contents", std::nullopt);
        step = 3;
        while (step == 3)
            std::this_thread::yield();
    });
    while (step != 1)
        std::this_thread::yield();
    // The report came from the job's thread and reaches the card when this thread handles its
    // events.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->exportActivity()->detail, "Page 1 of 4");
    EXPECT_EQ(model->exportActivity()->fraction, 0.25);
    step = 2;
    while (step != 3)
        std::this_thread::yield();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->exportActivity()->detail, "Contents");
    EXPECT_EQ(model->exportActivity()->fraction, std::nullopt);
    step = 4;
    harness.settle();
    EXPECT_EQ(model->exportActivity()->title, "Exported");
    EXPECT_EQ(model->exportActivity()->detail, "report.pdf");
}

TEST_F(ExportRunner, ANewerRunOwnsTheCard)
{
    model->runExport("First", "/tmp/a.csv", [](const ExportProgress&) {});
    harness.settle();
    const UUID first = model->exportActivity()->id;
    // Half of the first card's six seconds pass before the second run takes the card over.
    harness.advance(3);
    std::atomic<bool> release{false};
    model->runExport("Second", "/tmp/b.csv", [&release](const ExportProgress& progress) {
        while (!release)
            std::this_thread::yield();
        // Reported just before the run ends, so the saved card has to replace this detail with the
        // file name.
        progress("late", 0.5);
    });
    EXPECT_EQ(model->exportActivity()->title, "Second");
    EXPECT_NE(model->exportActivity()->id, first);
    // 3 + 3.5 = 6.5 seconds after the first run was saved, its clearing is due, while the second
    // run is still held.
    harness.clock->advance(3.5); // the first run's clearing leaves the second's card alone
    EXPECT_EQ(model->exportActivity()->title, "Second");
    release = true;
    harness.settle();
    EXPECT_EQ(model->exportActivity()->title, "Exported");
    EXPECT_EQ(model->exportActivity()->detail, "b.csv");
}

TEST_F(ExportRunner, FailuresAndCancellations)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        // The error the model should show afterwards; nullopt means that the run ends without a
        // word.
        std::optional<std::string> error;
    } cases[] = {
        {"failure", [] { throw TalvixError::crawl("Cannot write the file."); }, "Cannot write the file."},
        {"cancellation", [] { throw ExportCancelled(); }, std::nullopt},
        {"a store call stopped", [] { throw Cancelled(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this the message of the failure case would still stand when the two silent cases
        // are checked.
        model->setError(std::nullopt);
        model->runExport("Exporting site map", "/tmp/x.png", [&c](const ExportProgress&) { c.fail(); });
        harness.settle();
        EXPECT_EQ(model->exportActivity(), std::nullopt) << c.name;
        EXPECT_EQ(model->error(), c.error) << c.name;
    }

    // A run that no longer owns the card still reports its failure and leaves the card.
    std::atomic<bool> release{false};
    model->runExport("Old", "/tmp/old.png", [&release](const ExportProgress&) {
        while (!release)
            std::this_thread::yield();
        throw TalvixError::crawl("Disk full.");
    });
    model->runExport("New", "/tmp/new.png", [](const ExportProgress&) {});
    // The old run still spins, so the order of the two endings is fixed: the new file is saved
    // first, then the old run fails.
    ASSERT_TRUE(test::waitUntil([&] { return model->exportActivity()->title == "Exported"; }));
    release = true;
    harness.settle();
    EXPECT_EQ(model->exportActivity()->detail, "new.png");
    EXPECT_EQ(model->error(), "Disk full.");
}

TEST_F(ExportRunner, TheCardsButtons)
{
    model->runExport("Exporting site map", "/tmp/maps/a.png", [](const ExportProgress&) {});
    harness.settle();
    model->revealExport();
    // Revealing hands the saved path to the desktop and also takes the card down.
    EXPECT_EQ(harness.desktop->revealed, std::vector<QString>{"/tmp/maps/a.png"});
    EXPECT_EQ(model->exportActivity(), std::nullopt);
    model->runExport("Exporting site map", "/tmp/maps/b.png", [](const ExportProgress&) {});
    harness.settle();
    model->dismissExport();
    EXPECT_EQ(model->exportActivity(), std::nullopt);
    // Still the one path from before: dismissing takes the card down without revealing anything.
    EXPECT_EQ(harness.desktop->revealed.size(), 1u);
}

TEST_F(ExportRunner, LateReportsOfAnOlderRunAreIgnored)
{
    // 1 lets the old run report, 2 says that it has, 3 lets the new run finish and 4 the old one.
    // The old run thus outlives the new one and stays alive through all the card checks.
    std::atomic<int> step{0};
    model->runExport("Old", "/tmp/old.csv", [&step](const ExportProgress& progress) {
        while (step == 0)
            std::this_thread::yield();
        progress("Writing 10 rows\u2026", 0.5);
        step = 2;
        while (step < 4)
            std::this_thread::yield();
    });
    model->runExport("New", "/tmp/new.csv", [&step](const ExportProgress&) {
        while (step < 3)
            std::this_thread::yield();
    });
    step = 1;
    ASSERT_TRUE(test::waitUntil([&] { return step == 2; }));
    // Gives the late report its chance to arrive; without this the checks below could pass merely
    // because it was still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->exportActivity()->title, "New");
    EXPECT_EQ(model->exportActivity()->detail, "new.csv");
    EXPECT_EQ(model->exportActivity()->fraction, std::nullopt);
    step = 3;
    ASSERT_TRUE(test::waitUntil([&] { return model->exportActivity()->saved.has_value(); }));
    EXPECT_EQ(model->exportActivity()->detail, "new.csv");
    EXPECT_EQ(model->exportActivity()->saved, "/tmp/new.csv");
    step = 4;
    harness.settle();
}

TEST_F(ExportRunner, EachRunHasAThreadOfItsOwnAndCanAskTheGUIThread)
{
    const auto gui = std::this_thread::get_id();
    std::thread::id ran;
    std::string host;
    model->setUrlInput("shop.example");
    model->runExport("Exporting CSV", "/tmp/a.csv", [&](const ExportProgress& progress) {
        ran = std::this_thread::get_id();
        // fromGui() runs the function on the GUI thread and hands its result back to the job,
        // which waits for it. The GUI thread must therefore be handling events, as it does in
        // settle().
        host = progress.fromGui<std::string>([&] {
            EXPECT_EQ(std::this_thread::get_id(), gui);
            return model->urlInput();
        });
        // An exception thrown on the GUI thread comes out of fromGui() in the job. It is caught
        // here, so the run still ends as exported.
        EXPECT_THROW(progress.fromGui<int>([]() -> int { throw TalvixError::crawl("No snapshot."); }), TalvixError);
    });
    harness.settle();
    EXPECT_NE(ran, gui);
    EXPECT_EQ(host, "shop.example");
    EXPECT_EQ(model->exportActivity()->title, "Exported");
}

#if defined(__linux__)
TEST_F(ExportRunner, ARunAndTheThreadsItStartsYieldToTheGUIThread)
{
    // Linux keeps a nice value for each thread, and getpriority() accepts a thread id for it. A
    // higher value means a lower priority.
    const auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const int gui = niceOfThisThread();
    // Both start at the GUI thread's value, so the check for a greater one fails if the job never
    // runs.
    int run = gui;
    int helper = gui;
    model->runExport("Exporting CSV", "/tmp/a.csv", [&](const ExportProgress&) {
        run = niceOfThisThread();
        std::thread([&] { helper = niceOfThisThread(); }).join();
    });
    harness.settle();
    EXPECT_GT(run, gui);
    // A new thread inherits the nice value of the thread that starts it, so the helper needs no
    // lowering of its own.
    EXPECT_EQ(helper, run);
    EXPECT_EQ(niceOfThisThread(), gui);
}
#endif

TEST_F(ExportRunner, QuittingStopsEveryRunSilentlyAndLeavesTheOlderFile)
{
    // Pages enough for several windows.
    auto& store = *model->store();
    const auto session = test::storedSession(store, "https://shop.example/", CrawlState::completed);
    // One transaction around the 3000 inserts spares a commit for each of them.
    store.serialized([&] {
        store.run("BEGIN");
        for (int i = 0; i < 3000; ++i)
            store.discover(session.id, "https://shop.example/p" + std::to_string(i), 1, false, "https://shop.example/");
        store.run("COMMIT");
    });
    test::TempDir dir;
    const auto path = dir.write("shop.example-pages.csv", "older export");
    std::atomic<bool> writing{false};
    std::atomic<bool> stopped{false};
    // A slow disk: each row takes a moment, so the export is surely under way at the quit.
    model->runExport("Exporting CSV", path.string(), [&, id = session.id](const ExportProgress& progress) {
        // The chunks stay apart from the older export until commit(). An exception on the way
        // skips the commit and leaves the older file as it was.
        PendingFile file(path);
        try {
            store.exportTo(
                id, "pages",
                [&](std::string_view chunk) {
                    writing = true;
                    file.write(chunk);
                    // At 200 microseconds a chunk, 3000 chunks take at least 0.6 seconds.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                },
                ExportOptions(), progress.stopToken());
        } catch (const Cancelled&) {
            // Noted for the test, then thrown on, so that the run itself ends as cancelled and
            // commit() is not reached.
            stopped = true;
            throw;
        }
        file.commit();
    });
    // A second run waits on the GUI thread, which is busy quitting.
    model->runExport("Building PDF report", (dir.path() / "report.pdf").string(), [](const ExportProgress& progress) {
        while (!progress.stopToken().stop_requested()) progress.fromGui<int>([] { return 1; });
    });
    // The quit must come after the first chunk, or it could find an export that has written
    // nothing yet.
    ASSERT_TRUE(test::waitUntil([&] { return writing.load(); }));
    harness.quit();
    // Read straight after quit(), which therefore has to return only when the export has ended.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(test::readFile(path), "older export");
    // The one entry is the older export: neither an unfinished file nor report.pdf is left beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

} // namespace
} // namespace talvix
