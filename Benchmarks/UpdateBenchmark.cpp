// Times the update layer on release-sized work: a feed of 1,000 items, a 100 MB archive of 2,000
// files (signature check, unpacking, the switch of builds), a 100 MB download over loopback with the
// update window following it, and the first paint of every phase of the window.
//
//   UpdateBenchmark [folder]     (offscreen unless QT_QPA_PLATFORM names a platform)
#include "Support/FixtureServer.h"
#include "Support/Targets.h"
#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "Support/ScreenApplication.h"
#include "TalvixApp/Screens/Updates/UpdateDriver.h"
#include "TalvixApp/Screens/Updates/UpdateView.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Updates/InstallLayout.h"
#include "TalvixCore/Screens/Updates/UpdateArchive.h"
#include "TalvixCore/Screens/Updates/UpdateEngine.h"
#include "TalvixCore/Screens/Updates/UpdateFeed.h"
#include "TalvixCore/Screens/Updates/UpdateSignature.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <random>
#include <thread>

namespace {

using namespace talvix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void target(const char* name, double measured, const char* unit, const char* bound, bool met)
{
    bench::printTarget(bench::targetLine(name, measured, "%.2f", unit, bound, met));
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The most heap in use above `base` while `work` runs, sampled every millisecond.
template <typename Work> std::size_t peakHeapDuring(Work work)
{
    // Taken before the sampling thread starts, so the heap already in use, such as the 100 MB
    // archive held in memory, is left out of the result.
    const std::size_t base = heapInUse();
    std::atomic<bool> done = false;
    std::atomic<std::size_t> peak = base;
    std::thread sampler([&] {
        while (!done) {
            // Only this thread writes the peak, so reading it and storing it back in two steps
            // loses nothing.
            peak = std::max(peak.load(), heapInUse());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    // The join comes before the peak is read, so no sample can still be on its way. It also has to
    // come before the function returns, as the thread works on its local variables.
    sampler.join();
    return peak > base ? peak - base : 0;
}

std::string randomBytes(std::size_t size, std::mt19937_64& random)
{
    std::string bytes(size, '\0');
    // Filled eight bytes at a time; a rest of fewer than eight would stay zero. The 50,000 bytes
    // of the archive's files divide evenly, into 6,250 values.
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t value = random();
        std::memcpy(bytes.data() + i, &value, 8);
    }
    return bytes;
}

void timeFeed()
{
    std::vector<test::FeedItemText> items;
    // One signature serves all the items: the feed is only parsed and chosen from here, and
    // nothing is downloaded that it would have to match.
    const std::string signature = test::TestSigningKey().signBase64("x");
    for (int i = 0; i < 1000; ++i) {
        test::FeedItemText item;
        item.version = std::to_string(1000 + i);
        item.displayVersion = "1." + std::to_string(i);
        item.enclosureURL = "https://kelmar.example/releases/kelmar-" + item.version + ".tar.gz";
        item.length = "104857600";
        item.signature = signature;
        item.pubDate = "Tue, 03 Jun 2025 10:00:00 +0000";
        item.description = "<h2>Kelmar 1." + std::to_string(i) + "</h2><ul><li>Faster crawls</li><li>Fixes</li></ul>";
        items.push_back(item);
    }
    const std::string feed = test::feedDocument(items);
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        const auto chosen = UpdateFeed::choose(UpdateFeed::parse(feed), UpdateVersion::parse("1500").value(),
                                               UpdateVersion::parse("1998"));
        // The fastest round is the one least disturbed by the machine's other work. The versions
        // run from 1000 to 1999, so 1999, above both versions passed in, is the choice expected;
        // any other is reported but does not stop the run.
        best = std::min(best, millisecondsSince(start));
        if (!chosen || chosen->version.text() != "1999") std::printf("feed: wrong choice\n");
    }
    std::printf("feed: %zu bytes, 1,000 items parsed and chosen in %.2f ms (best of 20)\n", feed.size(), best);
    target("feed-1000-items", best, "ms", "<= 20 ms", best <= 20);
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    // Only the presence of the variable counts: an empty value or "0" switches the motion off too.
    if (qEnvironmentVariableIsSet("BENCH_REDUCE")) talvix::Theme::instance().setReduceMotion(true);
    test::TempDir scratch;
    // The archive and the installs are written here, so naming a folder on another disk measures
    // that disk.
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : scratch.path();
    fs::create_directories(folder);

    timeFeed();

    // A release of 2,000 files, 100 MB in all, that does not compress.
    std::mt19937_64 random(42);
    std::vector<test::ArchiveEntry> entries = test::programEntries("213");
    // 50,000 bytes each, so the 1,997 files made here hold 99.85 MB and the program's own entries
    // come on top. They are spread over folders 0 to 19, with up to 100 files in each.
    const std::size_t fileSize = 100'000'000 / 2000;
    for (int i = 0; i < 1997; ++i)
        entries.push_back({"share/kelmar/data/" + std::to_string(i / 100) + "/file-" + std::to_string(i) + ".bin",
                           test::ArchiveEntry::Kind::file, randomBytes(fileSize, random), 0644});
    std::string archive = test::makeTarGz(entries);
    // Drops the unpacked copy of the files. The archive itself stays in memory to the end, since
    // the server below sends it from there.
    entries.clear();
    test::TestSigningKey key;
    const std::string signature = key.sign(archive);
    const fs::path archiveFile = folder / "kelmar-213.tar.gz";
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // whole file is there when it is verified.
        std::ofstream(archiveFile, std::ios::binary) << archive;
    }
    std::printf("archive: %zu files, %.1f MB\n", std::size_t{2000}, static_cast<double>(archive.size()) / 1e6);
    const std::string publicKey = UpdateSignature::publicKey(key.publicKeyBase64()).value();

    bool verified = false;
    double verifySeconds = 0;
    const std::size_t heap = peakHeapDuring([&] {
        // Timed inside the work, so starting and joining the sampling thread is not part of the
        // verification's seconds.
        const auto start = Clock::now();
        verified = UpdateSignature::verifiesFile(archiveFile, signature, publicKey);
        verifySeconds = millisecondsSince(start) / 1000;
    });
    if (!verified) std::printf("verify: the signature did not verify\n");
    std::printf("verify: %.3f s, %.2f MB more heap at most\n", verifySeconds, static_cast<double>(heap) / 1e6);
    target("verify-100MB", verifySeconds, "s", "<= 0.6 s", verifySeconds <= 0.6);
    // The bound is far below the archive's 100 MB, so a check that read the whole file into the
    // heap would miss it.
    target("verify-100MB-heap", static_cast<double>(heap) / 1e6, "MB", "< 16 MB", heap < 16'000'000);

    const fs::path root = folder / "install";
    // Two older builds are installed: 212 to switch back and forth with, and 211 to be removed by
    // the pruning afterwards.
    test::makeInstall(root, "211");
    test::makeInstall(root, "212");
    const InstallLayout layout(root);
    const fs::path stage = layout.stage("213");
    auto start = Clock::now();
    // Unpacked into the stage of build 213. The commit that follows is outside the timing and has
    // to come before the switches, which name that build.
    extractUpdateArchive(archiveFile, stage, {}, {}, {});
    const double extractSeconds = millisecondsSince(start) / 1000;
    layout.commit("213");
    std::printf("extract: 2,000 files in %.3f s\n", extractSeconds);
    target("extract-2000-files", extractSeconds, "s", "<= 2 s", extractSeconds <= 2);

    // The switch flushes the folder to disk, whose time varies with the machine's other writers: the
    // median of 21 switches back and forth, ending on the new build.
    std::vector<double> swaps;
    for (int i = 0; i < 21; ++i) {
        start = Clock::now();
        // Even rounds go to 213 and odd ones to 212, so each round changes the build, and the
        // last, round 20, leaves 213 current.
        layout.makeCurrent(i % 2 == 0 ? "213" : "212");
        swaps.push_back(millisecondsSince(start));
    }
    std::sort(swaps.begin(), swaps.end());
    const double swapMilliseconds = swaps[swaps.size() / 2];
    start = Clock::now();
    layout.prune({"213", "212"});
    std::printf("swap: median %.3f ms, slowest %.3f ms (removing the older build after it: %.1f ms)\n",
                swapMilliseconds, swaps.back(), millisecondsSince(start));
    target("swap", swapMilliseconds, "ms", "<= 10 ms", swapMilliseconds <= 10);

    // The download as the user watches it: the engine on its thread, the window on this one.
    fs::remove_all(root);
    // Starts again with 212 alone, which is also the running build given to the engine, so the 213
    // in the feed is an update for it.
    test::makeInstall(root, "212");
    test::FixtureServer server;
    // Declared outside the block because the handler reads it by reference when a request comes.
    // It is filled only after the server has started, since the download's address is not known
    // before.
    std::string feed;
    {
        test::FeedItemText item;
        item.version = "213";
        item.displayVersion = "1.3";
        item.length = std::to_string(archive.size());
        item.signature = key.signBase64(archive);
        item.description = "## Fixes\n- faster";
        item.format = "markdown";
        // Paced to 25 MB/s, a fast connection, so the download lasts long enough to show its rate.
        server.server().Get("/kelmar-213.tar.gz", [&](const httplib::Request&, httplib::Response& response) {
            const auto begun = Clock::now();
            // The provider runs after this handler has returned, so it keeps its own copy of the
            // start time; the archive, which outlives the server's work, is used by reference.
            response.set_content_provider(archive.size(), "application/gzip",
                                          [&, begun](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // 25 bytes a microsecond are 25 MB/s: the piece at
                                              // offset 50,000,000 is due 2,000,000 µs, or 2 s,
                                              // after the start, and the whole archive takes about
                                              // 4 s. Each piece waits for a time counted from the
                                              // start, so delays do not add up.
                                              const auto due = begun + std::chrono::microseconds(offset / 25);
                                              std::this_thread::sleep_until(due);
                                              // At most 1 MiB at a time, and for the last piece
                                              // just what is left of the archive.
                                              const std::size_t piece =
                                                  std::min<std::size_t>(1 << 20, archive.size() - offset);
                                              return sink.write(archive.data() + offset, piece);
                                          });
        });
        server.server().Get("/feed.xml", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(feed, "application/rss+xml");
        });
        server.start();
        item.enclosureURL = server.url("/kelmar-213.tar.gz");
        feed = test::feedDocument({item});
    }
    // Keeps nothing: the setters drop what they are given. Automatic downloads are off, so the
    // update is offered first and the phase handler below answers the offer, as a user would.
    struct Settings : UpdateSettingsStore {
        std::optional<bool> checksAutomatically() const override { return true; }
        void setChecksAutomatically(bool) override {}
        bool downloadsAutomatically() const override { return false; }
        void setDownloadsAutomatically(bool) override {}
        std::optional<Date> lastCheck() const override { return std::nullopt; }
        void setLastCheck(Date) override {}
        std::optional<std::string> skippedVersion() const override { return std::nullopt; }
        void setSkippedVersion(const std::string&) override {}
    } settings;
    UpdateDriver driver([](const QUrl&) {});
    UpdateEngineSetup setup;
    setup.publicKey = key.publicKeyBase64();
    setup.layout = InstallLayout(root);
    setup.runningBuild = UpdateVersion::parse("212").value();
    // Each report's work on the window's thread, timed: what the update layer itself costs there.
    std::atomic<double> longestReport = 0;
    // The engine hands over its reports through this function. The queued call runs them on the
    // application's thread, where the window lives, and the clock starts only there, so the wait
    // in the queue is not counted.
    setup.post = [&longestReport](std::function<void()> task) {
        QMetaObject::invokeMethod(
            qApp,
            [&longestReport, task = std::move(task)] {
                const auto begun = Clock::now();
                task();
                longestReport = std::max(longestReport.load(), millisecondsSince(begun));
            },
            Qt::QueuedConnection);
    };
    const std::string feedURL = server.url("/feed.xml");
    setup.feedOverride = [feedURL] { return std::optional(feedURL); };
    UpdateEngine engine(std::move(setup), driver, settings);
    engine.start();

    int redraws = 0;
    int updates = 0;
    // Later than any tick until the third report of the download sets it, so no stall is counted
    // before then. The -1 in the next line likewise stands for a start or an end not yet seen.
    double steadyFrom = 1e300; // when the first figure of received bytes came
    double downloadStart = -1, downloadEnd = -1, longestStall = 0;
    QElapsedTimer clock;
    clock.start();
    // Counts the window's paints while it shows the download: what the user sees change.
    struct PaintCounter : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) painted();
            // Passes the event on, so the window still paints; the filter only counts.
            return QObject::eventFilter(watched, event);
        }
    } paints;
    paints.painted = [&] {
        if (std::holds_alternative<UpdatePhases::Downloading>(driver.flow().phase())) ++redraws;
    };
    // Drives the whole run: it notes when the download begins and ends, accepts the update when it
    // is offered, and leaves the event loop once the update is ready or has failed.
    QObject::connect(&driver.flow(), &UpdateFlow::phaseChanged, [&] {
        const bool downloading = std::holds_alternative<UpdatePhases::Downloading>(driver.flow().phase());
        if (downloading && ++updates == 3) steadyFrom = clock.nsecsElapsed() / 1e6;
        // The start is noted once, at the first report that finds a window, and that is also when
        // the paint counter is attached. The end is the first change to another phase after it.
        if (downloading && driver.window() && downloadStart < 0) {
            downloadStart = clock.nsecsElapsed() / 1e6;
            driver.window()->installEventFilter(&paints);
        } else if (!downloading && downloadStart >= 0 && downloadEnd < 0) {
            downloadEnd = clock.nsecsElapsed() / 1e6;
        }
        if (std::holds_alternative<UpdatePhases::Found>(driver.flow().phase()))
            driver.flow().choose(UpdateChoice::install);
        if (std::holds_alternative<UpdatePhases::Ready>(driver.flow().phase()) ||
            std::holds_alternative<UpdatePhases::Failed>(driver.flow().phase()))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    // The event loop's heartbeat: a gap between ticks is a stall of the window.
    QTimer heartbeat;
    double lastTick = 0;
    double stallAt = 0;
    double phaseChangeGap = 0;
    heartbeat.setInterval(2);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        // From the first figure of received bytes on: the change of phase before it is what the
        // first-paint figure measures, not a stall of the running download.
        if (downloadStart >= 0 && lastTick < steadyFrom && lastTick > 0)
            phaseChangeGap = std::max(phaseChangeGap, now - lastTick);
        // A gap counts as a stall only if it began after the steady point and while the download
        // still ran. Ticks at 100 ms and 119 ms make a stall of 19 ms, which would miss the 16 ms
        // bound.
        if (lastTick >= steadyFrom && downloadEnd < 0 && now - lastTick > longestStall) {
            longestStall = now - lastTick;
            stallAt = lastTick - downloadStart;
        }
        lastTick = now;
    });
    heartbeat.start();
    // For comparison: the longest gap of the same heartbeat over two idle seconds before the check.
    double idleStall = 0;
    {
        QEventLoop idle;
        double previous = 0;
        QTimer idleBeat;
        idleBeat.setInterval(2);
        QObject::connect(&idleBeat, &QTimer::timeout, [&] {
            const double now = clock.nsecsElapsed() / 1e6;
            if (previous > 0) idleStall = std::max(idleStall, now - previous);
            previous = now;
        });
        idleBeat.start();
        QTimer::singleShot(2000, &idle, &QEventLoop::quit);
        idle.exec();
    }
    std::printf("idle event loop: longest gap %.1f ms\n", idleStall);
    // Clears what was recorded since the engine started, so the figure covers the check and the
    // download only.
    longestReport = 0;
    QTimer::singleShot(0, [&] { engine.checkForUpdates(); });
    // Ends the run after two minutes should the download reach neither of its final phases.
    QTimer::singleShot(120'000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    if (const auto* failed = std::get_if<UpdatePhases::Failed>(&driver.flow().phase()))
        std::printf("download: failed: %s\n", failed->text.c_str());
    const double downloadSeconds = (downloadEnd - downloadStart) / 1000;
    // Updates a second: the intervals between the window's new figures over the download's length.
    const double rate = downloadSeconds > 0 ? (updates - 1) / downloadSeconds : 0;
    std::printf("download: %.1f MB in %.2f s, %d new figures in the window (%.1f a second), %d paints with the bar's "
                "animation, longest stall %.1f ms\n",
                static_cast<double>(archive.size()) / 1e6, downloadSeconds, updates, rate, redraws, longestStall);
    std::printf("download: the longest stall began %.0f ms into the download; the change to the download's phase "
                "(the notes box out, the progress in) held the window %.1f ms\n",
                stallAt, phaseChangeGap);
    std::printf("download: the longest report on the window's thread (window update included) took %.2f ms\n",
                longestReport.load());
    target("download-window-updates", rate, "per second", "4 to 20", rate >= 4 && rate <= 20);
    target("download-gui-stall", longestStall, "ms", "<= 16 ms", longestStall <= 16);

    // Each phase's first paint: from the phase change to a painted window.
    using namespace UpdatePhases;
    const UpdateRelease release{"1.4", Date::now(), "## What’s new\n- One\n- Two\n### Fixes\nA paragraph.", 21'400'000,
                                false};
    const std::vector<std::pair<const char*, UpdatePhase>> phases = {{"checking", Checking{}},
                                                                     {"up-to-date", UpToDate{}},
                                                                     {"found", Found{release, false}},
                                                                     {"downloading", Downloading{release, 10, 100}},
                                                                     {"extracting", Extracting{release, 0.3}},
                                                                     {"ready", Ready{release}},
                                                                     {"installing", Installing{release}},
                                                                     {"failed", Failed{"No network."}}};
    double slowest = 0;
    for (const auto& [name, phase] : phases) {
        UpdateFlow flow;
        // Each view first shows another state, so the timing covers a real change of phase; for
        // the phase "failed" it is the text that changes.
        flow.setPhase(Failed{"before"});
        UpdateView view(flow);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        // Lets the view finish showing its first state, so that none of that work is left for the
        // timed repaint.
        QApplication::processEvents();
        const auto paintStart = Clock::now();
        flow.setPhase(phase);
        view.repaint();
        const double milliseconds = millisecondsSince(paintStart);
        // The slowest phase is the one judged, so a single slow one misses the target whatever the
        // others took.
        slowest = std::max(slowest, milliseconds);
        std::printf("first paint %s: %.2f ms\n", name, milliseconds);
    }
    target("phase-first-paint", slowest, "ms", "<= 50 ms", slowest <= 50);
    return 0;
}
