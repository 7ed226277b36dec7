// Crawls the generated site through the application model (its real store and engine under a Qt
// event loop, with the model's once-a-second read of the store) three times per size: once with no
// issue selected, once with the issue on the most pages selected from early in the crawl on, as a
// user who watches an issue's pages light up on the map, and once with that issue selected and then
// put out at once, as by a user who leaves the Issues screen for one without its row. Meanwhile a
// probe thread asks the store a one-row question every 10 ms, so its waits show how long the store
// was held, and a 10 ms timer on the GUI thread shows how long that thread could not answer.
// The targets, with the issue selected and with it put out: pages saved a second at least 0.95 times
// those without; the probe's 99th-percentile wait at most 10 ms above that without (waits behind the
// finishing work, which holds the store on purpose, left out); with it lit, the GUI thread never
// held for more than 50 ms.
//
//   LiveRefreshBenchmark [--pages N]   generated site of N pages (default: 10,000, then 100,000)
//   options: --concurrency N (32)

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Support/BenchmarkArguments.h"
#include "Support/BenchmarkServer.h"
#include "Support/BenchmarkSite.h"
#include "Support/StoreProbe.h"
#include "Support/Targets.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/FreedesktopServices.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"
#include "TalvixCore/Foundation/Support/SystemAllocator.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

constexpr double savesRatioBound = 0.95;
// What selecting an issue may add to the probe's 99th-percentile wait.
constexpr double storeWaitAddedMilliseconds = 10;
constexpr double guiStallBoundMilliseconds = 50;
constexpr auto probeInterval = std::chrono::milliseconds(10);
// The issue is selected once this many pages are in, so that its group is there to pick.
constexpr std::int64_t selectAfterPages = 200;

struct Options {
    std::vector<std::int64_t> sizes{10'000, 100'000};
    int concurrency = 32;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const auto value = [&] { return bench::optionValue(argc, argv, index); };
        if (argument == "--pages")
            options.sizes = {std::stoll(value())};
        else if (argument == "--concurrency")
            options.concurrency = std::stoi(value());
        else
            throw std::invalid_argument("Unknown option " + argument);
    }
    return options;
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

struct Run {
    double pagesPerSecond = 0;
    std::int64_t pages = 0;
    std::int64_t highlighted = 0;
    double storeWaitMedian = 0;
    double storeWait99 = 0;
    double storeWaitWorst = 0;
    double storeWaitWorstAt = 0;
    double guiStall99 = 0;
    double guiStallWorst = 0;
};

// What the user does with the issues during a crawl.
enum class Watch { none, lit, dimmed };

// One crawl of `seed` in a model of its own over a fresh database in `folder`; unless `watch` is
// none, the largest issue group is selected once the first pages are in, and when dimmed it is put
// out as soon as its pages are read.
Run crawl(const std::string& seed, const std::filesystem::path& folder, int concurrency, Watch watch)
{
    std::filesystem::remove_all(folder);
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    const DataLocations locations = DataLocations::resolve(environment);
    {
        Preferences preferences(locations.preferencesFile);
        CrawlSettings settings;
        settings.concurrency = concurrency;
        settings.autoSpeed = false;
        settings.delayMilliseconds = 0;
        settings.requestsPerSecond.reset();
        settings.retries = 0;
        SavedSettings::save(preferences, settings);
    }
    ModelServices services;
    // No session bus: keeping awake and notifications stay quiet.
    services.desktop = std::make_shared<FreedesktopServices>(QDBusConnection(QString()), QDBusConnection(QString()));
    CrawlModel model(environment, std::move(services));
    if (model.startupError()) throw std::runtime_error(*model.startupError());

    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    auto last = Clock::now();
    std::vector<double> stalls;
    bool measuring = false;
    std::function<void()> step = [] {};
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (measuring) stalls.push_back(std::max(0.0, milliseconds(now - last) - 10));
        last = now;
        step();
    });
    tick.start();
    const auto runUntil = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        step = [&] {
            if (done() || Clock::now() > deadline) loop.quit();
        };
        loop.exec();
        step = [] {};
        return done();
    };

    runUntil([&] { return model.pendingWork() == 0; }, std::chrono::seconds(30));
    model.setUrlInput(seed);
    model.start();
    if (!runUntil([&] { return model.session() && model.session()->seed == seed; }, std::chrono::seconds(30)))
        throw std::runtime_error("The crawl did not start.");
    const auto began = Clock::now();
    bench::StoreProbe probe(*model.store(), model.session()->id, probeInterval);
    measuring = true;
    const auto running = [&] { return model.session()->state == CrawlState::running && !model.finishing(); };
    if (watch != Watch::none) {
        runUntil([&] { return !running() || (model.pagesCrawled() >= selectAfterPages && !model.groups().empty()); },
                 std::chrono::minutes(2));
        const auto largest = std::max_element(model.groups().begin(), model.groups().end(),
                                              [](const auto& a, const auto& b) { return a.count < b.count; });
        if (largest == model.groups().end()) throw std::runtime_error("No issue to select.");
        std::printf("  selected \"%s\" at %lld pages\n", largest->type.c_str(),
                    static_cast<long long>(model.pagesCrawled()));
        model.selectIssue(largest->type);
        if (watch == Watch::dimmed) {
            runUntil([&] { return !running() || !model.issuePagesLoading(); }, std::chrono::minutes(2));
            model.dimSelectedIssue();
            std::printf("  put out at %lld pages\n", static_cast<long long>(model.pagesCrawled()));
        }
    }
    runUntil([&] { return !running(); }, std::chrono::minutes(30));
    Run run;
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    run.pages = model.pagesCrawled();
    run.pagesPerSecond = static_cast<double>(run.pages) / seconds;
    run.highlighted =
        model.scene().highlight ? static_cast<std::int64_t>(model.scene().highlight->size()) : std::int64_t(0);
    measuring = false;
    const auto probed = probe.stop();
    // A wait that ends after the last page is a wait behind the finishing work, which holds the
    // store on purpose.
    std::vector<double> waits;
    for (const auto& wait : probed) {
        const double at = std::chrono::duration<double>(wait.asked - began).count();
        if (at + wait.milliseconds / 1000 > seconds) continue;
        waits.push_back(wait.milliseconds);
        if (wait.milliseconds > run.storeWaitWorst) {
            run.storeWaitWorst = wait.milliseconds;
            run.storeWaitWorstAt = at;
        }
    }
    run.storeWaitMedian = percentile(waits, 0.5);
    run.storeWait99 = percentile(waits, 0.99);
    run.guiStall99 = percentile(stalls, 0.99);
    run.guiStallWorst = percentile(stalls, 1.0);
    const auto ended = [&] {
        const auto& session = model.session();
        return session && session->state != CrawlState::running && !model.finishing() && model.pendingWork() == 0;
    };
    if (!runUntil(ended, std::chrono::minutes(10))) throw std::runtime_error("The crawl did not finish.");
    return run;
}

void print(const char* label, const Run& run)
{
    std::printf("  %s: %lld pages, %.0f pages/s, %lld lit; store wait median %.2f ms, 99th %.2f ms, worst %.1f "
                "ms at %.0f s; GUI held 99th %.1f ms, worst %.1f ms; load average %s\n",
                label, static_cast<long long>(run.pages), run.pagesPerSecond, static_cast<long long>(run.highlighted),
                run.storeWaitMedian, run.storeWait99, run.storeWaitWorst, run.storeWaitWorstAt, run.guiStall99, run.guiStallWorst,
                bench::loadAverage().c_str());
    std::fflush(stdout);
}

std::string sizeName(std::int64_t pages)
{
    return pages % 1000 == 0 ? std::to_string(pages / 1000) + "k" : std::to_string(pages);
}

} // namespace

int main(int argc, char** argv)
{
    talvix::tuneSystemAllocator();
    QCoreApplication application(argc, argv);
    talvix::useClassicNumbers();
    try {
        const Options options = parse(argc, argv);
        const auto scratch =
            std::filesystem::temp_directory_path() / ("live-refresh-benchmark-" + std::to_string(getpid()));
        std::vector<std::string> lines;
        for (const auto pages : options.sizes) {
            bench::BenchmarkServer server(pages);
            const std::string seed = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
            std::printf("Generated site: %lld pages, %lld addresses\n", static_cast<long long>(pages),
                        static_cast<long long>(bench::BenchmarkSite(pages, "").addresses()));
            const Run plain = crawl(seed, scratch / "plain", options.concurrency, Watch::none);
            print("no issue selected", plain);
            const Run selected = crawl(seed, scratch / "selected", options.concurrency, Watch::lit);
            print("an issue selected", selected);
            const Run dimmed = crawl(seed, scratch / "dimmed", options.concurrency, Watch::dimmed);
            print("an issue selected, then put out", dimmed);
            const std::string size = sizeName(pages);
            const auto costs = [&](const std::string& watched, const Run& run) {
                const double ratio = run.pagesPerSecond / plain.pagesPerSecond;
                lines.push_back(bench::targetLine("live-refresh-saves-with-" + watched + "-" + size,
                                                  run.pagesPerSecond, "%.0f", "pages/s",
                                                  ">= " + bench::figureText("%.2f", savesRatioBound) + " x " +
                                                      bench::figureText("%.0f", plain.pagesPerSecond) + " without",
                                                  ratio >= savesRatioBound));
                const double waitBound = plain.storeWait99 + storeWaitAddedMilliseconds;
                lines.push_back(bench::targetLine("live-refresh-store-wait-99th-with-" + watched + "-" + size,
                                                  run.storeWait99, "%.1f", "ms",
                                                  "<= " + bench::figureText("%.1f", plain.storeWait99) + " without + " +
                                                      bench::figureText("%.0f", storeWaitAddedMilliseconds) + " ms",
                                                  run.storeWait99 <= waitBound));
            };
            costs("issue", selected);
            lines.push_back(bench::targetLine(
                "live-refresh-gui-held-worst-with-issue-" + size, selected.guiStallWorst, "%.1f", "ms",
                bench::boundText("<=", guiStallBoundMilliseconds, "%.0f", "ms"),
                selected.guiStallWorst <= guiStallBoundMilliseconds));
            costs("dimmed-issue", dimmed);
        }
        std::filesystem::remove_all(scratch);
        for (const auto& line : lines)
            bench::printTarget(line);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "LiveRefreshBenchmark: %s\n", error.what());
        return 2;
    }
}
