// Drives the application model itself (its real store and engine, under a Qt event loop) through
// four crawls of the generated site in one process, as a user crawling again and again in one
// session would, and prints the resident memory and the write-ahead log after each crawl's end.
// The targets: the resident memory grows at most 50 MB from the first crawl to the second, and
// after the fourth it is within 10 MB of after the second (it stops growing); the log stays
// under 64 MB.
//
//   ModelCrawlBenchmark [--pages N]   generated site of N pages (default 10,000)
//   options: --concurrency N (32), --crawls N (4)

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Support/BenchmarkArguments.h"
#include "Support/BenchmarkServer.h"
#include "Support/Targets.h"
#include "Support/BenchmarkSite.h"
#include "Support/ProcessMemory.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/FreedesktopServices.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"
#include "TalvixCore/Foundation/Support/SystemAllocator.h"

namespace {

using namespace talvix;
using bench::statusMegabytes;
using Clock = std::chrono::steady_clock;

constexpr double memoryBoundMegabytes = 50;
// This bound holds in both directions, since main compares the absolute difference: 12 MB less
// resident memory misses it just as 12 MB more does.
constexpr double settledBoundMegabytes = 10;
constexpr double logBoundMegabytes = 64;

struct Options {
    std::int64_t pages = 10'000;
    int concurrency = 32;
    int crawls = 4;
};

// Throws on an unknown option and on a value that does not begin with a number; main catches both
// and exits with status 2.
Options parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // A lambda, so that a value is asked for only once the option is known.
        const auto value = [&] { return bench::optionValue(argc, argv, index); };
        // The count of crawls is raised to at least 2, because main compares the second crawl with
        // the first: --crawls 1 still runs two.
        if (argument == "--pages")
            options.pages = std::stoll(value());
        else if (argument == "--concurrency")
            options.concurrency = std::stoi(value());
        else if (argument == "--crawls")
            options.crawls = std::max(2, std::stoi(value()));
        else
            throw std::invalid_argument("Unknown option " + argument);
    }
    return options;
}

double fileMegabytes(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload does not throw, so a log that does not exist counts as 0 MB. A
    // megabyte is 1,000,000 bytes here.
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<double>(size) / 1e6;
}

// Runs the event loop until `done` holds or `limit` passes.
bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // handling an event, and one that comes true during the last pass still counts.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        // This call returns as soon as no event is pending, so the short sleep below keeps the
        // loop from using a whole core while it waits for the crawl.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct AfterCrawl {
    double seconds = 0;
    std::int64_t pages = 0;
    double resident = 0;
    // Anonymous memory, such as the heap; pages of mapped files count in the resident figure but
    // not here.
    double own = 0;
    double log = 0;
    double database = 0;
};

AfterCrawl crawlOnce(CrawlModel& model, const std::string& seed, const std::filesystem::path& database)
{
    // Taken before the start and read after the rest below, so the seconds include the model's
    // finishing work and the three seconds at rest.
    const auto began = Clock::now();
    model.setUrlInput(seed);
    model.start();
    // A completed state alone is not the end: the model may still be finishing or have work
    // queued, which would disturb the memory and log figures. A session that stops in another
    // state never satisfies this, so the wait runs to its limit and the crawl counts as failed.
    const auto ended = [&] {
        const auto& session = model.session();
        return session && session->state == CrawlState::completed && !model.finishing() && model.pendingWork() == 0;
    };
    // The first wait is short so that a crawl that never gets a session is reported after 30
    // seconds; the second wait is then skipped.
    if (!runUntil([&] { return model.session() && model.session()->seed == seed; }, std::chrono::seconds(30)) ||
        !runUntil(ended, std::chrono::minutes(30))) {
        throw std::runtime_error("The crawl did not complete" +
                                 (model.error() ? ": " + *model.error() : std::string(".")));
    }
    // What the user would see next: the window at rest for a moment after the crawl.
    runUntil([] { return false; }, std::chrono::seconds(3));
    AfterCrawl figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    figures.pages = model.pagesCrawled();
    figures.resident = statusMegabytes("VmRSS");
    figures.own = statusMegabytes("RssAnon");
    // SQLite keeps its log beside the database under this suffix and normally deletes it when the
    // last connection closes, so it is measured while the model is still alive.
    figures.log = fileMegabytes(database.string() + "-wal");
    figures.database = fileMegabytes(database);
    return figures;
}

void print(int crawl, const AfterCrawl& figures)
{
    std::printf("crawl %d: %lld pages in %.1f s; resident %.1f MB (own %.1f MB); log %.1f MB beside a %.1f MB "
                "database; load average %s\n",
                crawl, static_cast<long long>(figures.pages), figures.seconds, figures.resident, figures.own,
                figures.log, figures.database, bench::loadAverage().c_str());
    std::fflush(stdout);
}

// The caller decides `met` from the unrounded figure: a growth of 50.04 MB prints as 50.0 and
// still misses a bound of 50.
void target(const std::string& name, double measured, const std::string& unit, const std::string& bound, bool met)
{
    bench::printTarget(bench::targetLine(name, measured, "%.1f", unit, bound, met));
}

} // namespace

int main(int argc, char** argv)
{
    talvix::tuneSystemAllocator();
    QCoreApplication application(argc, argv);
    // Must follow the application object, whose constructor adopts the system's locale on Unix.
    talvix::useClassicNumbers();
    try {
        const Options options = parse(argc, argv);
        bench::BenchmarkServer server(options.pages);
        const std::string seed = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        const auto scratch =
            std::filesystem::temp_directory_path() / ("model-crawl-benchmark-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);

        ModelEnvironment environment;
        environment.appDataLocation = QString::fromStdString((scratch / "share" / "Kelmar").string());
        environment.configLocation = QString::fromStdString((scratch / "config").string());
        const DataLocations locations = DataLocations::resolve(environment);
        {
            // Saved before the model is built from the same environment, and in a block of its own
            // so that this object is gone by then.
            Preferences preferences(locations.preferencesFile);
            CrawlSettings settings;
            settings.concurrency = options.concurrency;
            settings.autoSpeed = false;
            settings.delayMilliseconds = 0;
            settings.requestsPerSecond.reset();
            settings.retries = 0;
            SavedSettings::save(preferences, settings);
        }
        // Declared outside the block because the figures are compared after the model is
        // destroyed.
        std::vector<AfterCrawl> after;
        {
            ModelServices services;
            // No session bus: keeping awake and notifications stay quiet.
            services.desktop =
                std::make_shared<FreedesktopServices>(QDBusConnection(QString()), QDBusConnection(QString()));
            // One model serves all the crawls, so memory it keeps from one crawl shows in the next
            // one's figures.
            CrawlModel model(environment, std::move(services));
            if (model.startupError()) throw std::runtime_error(*model.startupError());
            // Lets the start-up work end first, so that it does not blur the reading before the
            // first crawl.
            runUntil([&] { return model.pendingWork() == 0; }, std::chrono::seconds(30));

            std::printf("Generated site: %lld pages, %lld addresses, at %s\n", static_cast<long long>(options.pages),
                        static_cast<long long>(bench::BenchmarkSite(options.pages, "").addresses()), seed.c_str());
            std::printf("before any crawl: resident %.1f MB (own %.1f MB)\n", statusMegabytes("VmRSS"),
                        statusMegabytes("RssAnon"));
            const std::filesystem::path database = locations.databaseFile.toStdString();
            for (int crawl = 1; crawl <= options.crawls; ++crawl) {
                after.push_back(crawlOnce(model, seed, database));
                print(crawl, after.back());
            }
        }

        // A second crawl that ends smaller gives a negative growth and meets the target: from 180
        // MB to 215 MB is 35, from 180 MB to 170 MB is -10.
        const double growth = after[1].resident - after[0].resident;
        target("resident growth from the first crawl to the second", growth, "MB",
               "at most " + std::to_string(static_cast<int>(memoryBoundMegabytes)), growth <= memoryBoundMegabytes);
        // With --crawls 2 or 3 this target is left out; with more than four it still compares the
        // fourth with the second.
        if (after.size() >= 4) {
            const double settled = after[3].resident - after[1].resident;
            target("resident after the fourth crawl against after the second", settled, "MB",
                   "within " + std::to_string(static_cast<int>(settledBoundMegabytes)),
                   std::abs(settled) <= settledBoundMegabytes);
        }
        // The largest log after any of the crawls decides, not the last one.
        double log = 0;
        for (const auto& figures : after)
            log = std::max(log, figures.log);
        target("write-ahead log after a crawl's end", log, "MB",
               "under " + std::to_string(static_cast<int>(logBoundMegabytes)), log < logBoundMegabytes);
        std::filesystem::remove_all(scratch);
        // A missed target also ends with 0; status 2 means that the run itself failed.
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ModelCrawlBenchmark: %s\n", error.what());
        return 2;
    }
}
