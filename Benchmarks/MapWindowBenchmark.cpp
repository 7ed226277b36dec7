// Times the site map drawn live in the benchmark window of the application over a real crawl:
// serves a generated site of 10,000 pages on loopback, runs the application with
// TALVIX_MAP_BENCH_URL (16 connections, no delay, no rate, offscreen), a mid-crawl snapshot at
// 5,000 nodes and a final one with the finishing look, and reads the window's "map " lines: the
// frame probe's figures every 2 s, the crawl line and the snapshot lines.
//   MapWindowBenchmark [pages]     (default 10000)
// The final snapshot's time is the gap between the crawl line and its snapshot line, which the
// application writes back to back around the snapshot (8 s of animation stepped, drawn, encoded
// and written).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include "Support/BenchmarkServer.h"
#include "Support/Targets.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

namespace {

using Clock = std::chrono::steady_clock;

using talvix::bench::target;

// One "map fps=… draw_avg_ms=… draw_worst_ms=… nodes=…" line.
struct FrameWindow {
    double fps = 0;
    double drawMean = 0;
    double drawWorst = 0;
    int nodes = 0;
};

std::optional<FrameWindow> frameWindow(const std::string& line)
{
    FrameWindow window;
    if (std::sscanf(line.c_str(), "map fps=%lf draw_avg_ms=%lf draw_worst_ms=%lf nodes=%d", &window.fps, &window.drawMean,
                    &window.drawWorst, &window.nodes) != 4)
        return std::nullopt;
    return window;
}

// What the application wrote, each line with the time it arrived.
struct Run {
    std::vector<FrameWindow> crawling;
    std::optional<int> crawlNodes;
    std::string crawlLine;
    std::optional<Clock::time_point> crawlEndedAt;
    std::vector<std::string> snapshots;
    std::optional<double> finalSnapshotMs;
    std::vector<std::string> other;
    int exitStatus = -1;
    double seconds = 0;
};

Run runWindow(const std::string& address, const std::filesystem::path& folder, const std::string& mid,
              const std::string& last)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The window neither reads nor writes the user's own folders.
    environment.insert("HOME", QString::fromStdString((folder / "home").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((folder / "data").string()));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString((folder / "cache").string()));
    if (!environment.contains("QT_QPA_PLATFORM")) environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("TALVIX_MAP_BENCH_URL", QString::fromStdString(address));
    environment.insert("TALVIX_MAP_SNAPSHOT_MID", QString::fromStdString(mid));
    environment.insert("TALVIX_MAP_SNAPSHOT_MID_AT", "5000");
    environment.insert("TALVIX_MAP_SNAPSHOT", QString::fromStdString(last));
    environment.insert("TALVIX_MAP_FINISHING", "1");
    process.setProcessEnvironment(environment);

    Run run;
    QByteArray pending;
    const auto started = Clock::now();
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        const auto now = Clock::now();
        pending += process.readAllStandardError();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const std::string line = pending.left(end).toStdString();
            pending.remove(0, end + 1);
            if (const auto window = frameWindow(line)) {
                if (!run.crawlEndedAt) run.crawling.push_back(*window);
            } else if (line.starts_with("map crawl ")) {
                run.crawlLine = line;
                run.crawlEndedAt = now;
                if (const auto at = line.find(" nodes="); at != std::string::npos) run.crawlNodes = std::stoi(line.substr(at + 7));
            } else if (line.starts_with("map snapshot")) {
                run.snapshots.push_back(line);
                if (run.crawlEndedAt && line.starts_with("map snapshot " + last))
                    run.finalSnapshotMs = std::chrono::duration<double, std::milli>(now - *run.crawlEndedAt).count();
            } else if (line.starts_with("map ")) {
                run.other.push_back(line);
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, [&](int status) {
        run.exitStatus = status;
        QCoreApplication::quit();
    });
    // A crawl that never ends is a failed run, not a hung benchmark.
    QTimer::singleShot(std::chrono::minutes(10), [&] { process.kill(); });
    process.start(KELMAR_BINARY, {});
    QCoreApplication::exec();
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return run;
}

bool pictureAt(const std::string& path, QSize size)
{
    const QImage picture(QString::fromStdString(path));
    return picture.size() == size;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int pages = argc > 1 ? std::stoi(argv[1]) : 10000;
    // The server forks before Qt starts any thread.
    talvix::bench::BenchmarkServer server(pages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    talvix::useClassicNumbers();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const auto folder = std::filesystem::temp_directory_path() / ("map-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string mid = (folder / "mid.png").string(), last = (folder / "final.png").string();

    std::printf("load before: %s\n", talvix::bench::loadAverage().c_str());
    const Run run = runWindow(address, folder, mid, last);
    std::printf("load after: %s\n", talvix::bench::loadAverage().c_str());
    std::printf("run of %.1f s, exit status %d; %s\n", run.seconds, run.exitStatus, run.crawlLine.c_str());
    for (const auto& line : run.snapshots)
        std::printf("%s\n", line.c_str());
    for (const auto& line : run.other)
        std::printf("%s\n", line.c_str());

    double minFps = 0, meanFps = 0, meanDraw = 0, worstDraw = 0;
    if (!run.crawling.empty()) {
        minFps = run.crawling.front().fps;
        double frames = 0;
        for (const auto& window : run.crawling) {
            std::printf("  fps %.1f  draw mean %.2f ms  worst %.2f ms  nodes %d\n", window.fps, window.drawMean,
                        window.drawWorst, window.nodes);
            minFps = std::min(minFps, window.fps);
            meanFps += window.fps;
            // Windows last about 2 s each, so frames per second weighs each window's mean by its frames.
            meanDraw += window.drawMean * window.fps;
            frames += window.fps;
            worstDraw = std::max(worstDraw, window.drawWorst);
        }
        meanFps /= static_cast<double>(run.crawling.size());
        meanDraw = frames > 0 ? meanDraw / frames : 0;
    }
    std::printf("during the crawl: %zu frame windows, fps min %.1f mean %.1f, draw mean %.2f ms, worst %.2f ms\n",
                run.crawling.size(), minFps, meanFps, meanDraw, worstDraw);
    const bool midWritten = pictureAt(mid, {2000, 1440}), lastWritten = pictureAt(last, {2000, 1440});
    std::printf("snapshots 2000x1440: mid %s, final %s; final snapshot %.0f ms\n", midWritten ? "written" : "missing",
                lastWritten ? "written" : "missing", run.finalSnapshotMs.value_or(-1));
    std::filesystem::remove_all(folder);

    const bool ran = run.exitStatus == 0 && !run.crawling.empty();
    target("map window fps throughout the crawl", minFps, "fps", ">= 55 fps", ran && minFps >= 55);
    target("map window mean draw", meanDraw, "ms", "<= 8 ms", ran && meanDraw <= 8);
    target("map window worst draw", worstDraw, "ms", "<= 33 ms", ran && worstDraw <= 33);
    target("map window nodes", run.crawlNodes.value_or(0), "nodes", ">= 10000", run.crawlNodes.value_or(0) >= pages);
    target("map window snapshot", run.finalSnapshotMs.value_or(-1), "ms", "<= 1000 ms, 2000x1440",
           run.finalSnapshotMs && *run.finalSnapshotMs <= 1000 && midWritten && lastWritten);
    return 0;
}
