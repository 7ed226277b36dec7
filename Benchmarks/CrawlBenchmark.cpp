// Crawls a generated site (or a given address) with the real engine into a fresh database and
// prints pages per second, total time, processor time, peak memory and the finishing-phase time.
//
//   CrawlBenchmark [--pages N]                  generated site of N pages (default 10,000)
//   CrawlBenchmark --url URL --database FILE    any site, into the given database file
//   options: --concurrency N (32), --no-wget, --no-load,
//            --glibc-defaults (leaves glibc's allocator as it comes, without the application's setting),
//            --no-allocator-comparison (skips the crawls in processes of their own)
// On the generated site it crawls twice, each time followed by wget over the same site: once as
// the machine is, once beside a background load on all cores but two (--no-load skips that). Then
// it runs itself four times more, in turns with and without --glibc-defaults, for the processor
// time of the same crawl with the application's allocator setting and with glibc's own.
// The targets: at most 2.0 ms of processor time per address (every thread, finishing included),
// and at most 1.25 times what glibc's defaults take in the same run;
// the whole run (crawl and finishing) at wget's URL rate or faster, and at 0.8 times it under the
// background load; the crawl phase at 0.8 times wget's URL rate; a peak resident memory below
// 200 MB with the finishing phases.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "Support/BackgroundLoad.h"
#include "Support/BenchmarkArguments.h"
#include "Support/BenchmarkServer.h"
#include "Support/BenchmarkSite.h"
#include "Support/ProcessMemory.h"
#include "Support/ProcessorTime.h"
#include "Support/Targets.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"
#include "TalvixCore/Foundation/Support/SystemAllocator.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace {

using namespace talvix;
using bench::statusMegabytes;
using Clock = std::chrono::steady_clock;

struct Options {
    std::int64_t pages = 10'000;
    std::optional<std::string> url;
    std::optional<std::string> database;
    int concurrency = 32;
    bool wget = true;
    bool load = true;
    bool glibcDefaults = false;
    bool allocatorComparison = true;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const auto value = [&] { return bench::optionValue(argc, argv, index); };
        if (argument == "--pages") {
            options.pages = std::stoll(value());
        } else if (argument == "--url") {
            options.url = value();
        } else if (argument == "--database") {
            options.database = value();
        } else if (argument == "--concurrency") {
            options.concurrency = std::stoi(value());
        } else if (argument == "--no-wget") {
            options.wget = false;
        } else if (argument == "--no-load") {
            options.load = false;
        } else if (argument == "--glibc-defaults") {
            options.glibcDefaults = true;
        } else if (argument == "--no-allocator-comparison") {
            options.allocatorComparison = false;
        } else {
            throw std::invalid_argument("Unknown option " + argument);
        }
    }
    if (options.url.has_value() != options.database.has_value()) {
        throw std::invalid_argument("--url and --database go together");
    }
    return options;
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1000.0; // kilobytes on Linux
}

struct Spider {
    double seconds = 0;
    long urls = 0;
    double processorSeconds = 0; // wget's own, user and system
    double rate() const { return static_cast<double>(urls) / seconds; }
};

// A plain recursive spider of the same site, for scale.
std::optional<Spider> wgetSpider(const std::string& seed)
{
    if (std::system("command -v wget >/dev/null 2>&1") != 0) return std::nullopt;
    const auto folder = std::filesystem::temp_directory_path() / ("crawl-benchmark-wget-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string log = (folder / "wget.log").string();
    const std::string command =
        "cd '" + folder.string() + "' && wget --spider -r -l inf -nv -o '" + log + "' '" + seed + "' >/dev/null 2>&1";
    const double processorBefore = bench::childProcessorSeconds();
    const auto began = Clock::now();
    std::system(command.c_str());
    Spider spider;
    spider.seconds = seconds(Clock::now() - began);
    spider.processorSeconds = bench::childProcessorSeconds() - processorBefore;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" URL:") != std::string::npos) ++spider.urls;
    }
    std::filesystem::remove_all(folder);
    return spider;
}

struct Figures {
    double crawlSeconds = 0;     // start to the end of the workers
    double finishingSeconds = 0; // checking pages to the final state
    double totalSeconds = 0;
    std::int64_t pages = 0;     // fetched, analysed and stored HTML pages
    std::int64_t addresses = 0; // every finished address (resources included)
    double peakAnonymous = 0;   // largest own (anonymous) resident memory seen while crawling, MB
    double crawlPeak = 0;       // resident high-water mark when the finishing phases began, MB
    double peak = 0;            // resident high-water mark at the end, MB
    double processorSeconds = 0; // user and system time of every thread, finishing included
    CrawlState state = CrawlState::ready;
    std::optional<std::string> failure; // why a failed crawl failed

    double wholeRate() const { return static_cast<double>(addresses) / totalSeconds; }
    double crawlRate() const { return static_cast<double>(addresses) / crawlSeconds; }
    double processorMillisecondsPerAddress() const
    {
        return addresses > 0 ? processorSeconds * 1000 / static_cast<double>(addresses) : 0;
    }
};

Figures crawl(const std::string& seed, const std::string& database, int concurrency, std::int64_t expected)
{
    auto store = std::make_shared<CrawlStore>(database);
    store->recover();
    CrawlEngine engine(store, std::chrono::seconds(1));
    auto events = engine.events();

    CrawlSettings settings;
    settings.concurrency = concurrency;
    settings.autoSpeed = false;
    settings.delayMilliseconds = 0;
    settings.requestsPerSecond = std::nullopt;
    settings.retries = 0;

    const auto address = URLNormalizer::normalize(seed);
    if (!address) throw std::invalid_argument("Not a web address: " + seed);

    Figures figures;
    const double processorBefore = bench::processorSeconds();
    const auto began = Clock::now();
    std::optional<Clock::time_point> finishing;
    const auto session = engine.start(*address, settings);
    std::int64_t nextReport = expected > 0 ? expected / 10 : 1000;
    for (;;) {
        const auto event = events.next();
        if (!event) break;
        if (event->as<CrawlEvent::FetchFinished>()) {
            ++figures.addresses;
            if (figures.addresses >= nextReport) {
                const double anonymous = statusMegabytes("RssAnon");
                figures.peakAnonymous = std::max(figures.peakAnonymous, anonymous);
                std::printf("  %8lld addresses  %7.1f s  resident %6.1f MB (own %6.1f MB, mapped files %6.1f MB)\n",
                            static_cast<long long>(figures.addresses), seconds(Clock::now() - began),
                            statusMegabytes("VmRSS"), anonymous, statusMegabytes("RssFile"));
                std::fflush(stdout);
                nextReport += expected > 0 ? expected / 10 : 1000;
            }
        } else if (const auto* phase = event->as<CrawlEvent::Finishing>()) {
            if (phase->phase.kind == CrawlFinishingPhase::Kind::checkingPages) {
                finishing = Clock::now();
                figures.crawlPeak = peakMegabytes();
            }
        } else if (const auto* changed = event->as<CrawlEvent::StateChanged>()) {
            if (changed->state == CrawlState::completed || changed->state == CrawlState::stopped ||
                changed->state == CrawlState::failed) {
                figures.state = changed->state;
                figures.failure = changed->failure;
                break;
            }
        }
    }
    const auto ended = Clock::now();
    figures.processorSeconds = bench::processorSeconds() - processorBefore;
    figures.peak = peakMegabytes();
    figures.totalSeconds = seconds(ended - began);
    figures.crawlSeconds = seconds((finishing ? *finishing : ended) - began);
    figures.finishingSeconds = finishing ? seconds(ended - *finishing) : 0;
    figures.pages = store->number("SELECT COUNT(*) FROM pages WHERE session=? AND state='done' AND "
                                  "json_extract(data,'$.title')<>''",
                                  {session.id});
    return figures;
}

void print(const Figures& figures)
{
    std::printf("Crawl %s: %lld analysed HTML pages, %lld addresses\n", toString(figures.state).c_str(),
                static_cast<long long>(figures.pages), static_cast<long long>(figures.addresses));
    if (figures.failure) std::printf("  failed because: %s\n", figures.failure->c_str());
    std::printf("  crawl phase       %8.2f s   %8.1f pages/s  %8.1f addresses/s\n", figures.crawlSeconds,
                static_cast<double>(figures.pages) / figures.crawlSeconds, figures.crawlRate());
    std::printf("  finishing phases  %8.2f s\n", figures.finishingSeconds);
    std::printf("  total             %8.2f s\n", figures.totalSeconds);
    std::printf("  processor time    %8.2f s   %8.2f ms per address\n", figures.processorSeconds,
                figures.processorMillisecondsPerAddress());
    // The finishing phases hold every page and link of the crawl for the link metrics, so their
    // peak grows with the crawl while the crawl's own stays flat: printed apart.
    std::printf("  peak resident     %8.1f MB while crawling (own memory at most %.1f MB), %.1f MB with the "
                "finishing phases\n",
                figures.crawlPeak, figures.peakAnonymous, figures.peak);
    std::fflush(stdout);
}

void print(const Spider& spider)
{
    std::printf("wget --spider -r: %ld URLs in %.2f s = %.1f URLs/s, %.2f s of processor time\n", spider.urls,
                spider.seconds, spider.rate(), spider.processorSeconds);
    std::fflush(stdout);
}

// The generated site crawled into a fresh database of its own, then wget over the same site.
struct Pair {
    Figures kelmar;
    std::optional<Spider> wget;
};

Pair crawlBoth(const std::string& seed, const std::filesystem::path& folder, const Options& options)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Pair pair;
    pair.kelmar = crawl(seed, (folder / "crawls.sqlite").string(), options.concurrency, options.pages);
    print(pair.kelmar);
    std::filesystem::remove_all(folder);
    if (options.wget) {
        pair.wget = wgetSpider(seed);
        if (pair.wget) print(*pair.wget);
    }
    return pair;
}

// Kelmar's addresses per second over `seconds` of its run against wget's URL rate; 0 without wget.
double againstWget(const Pair& pair, double seconds)
{
    if (!pair.wget || pair.wget->seconds <= 0 || seconds <= 0) return 0;
    return static_cast<double>(pair.kelmar.addresses) / seconds / pair.wget->rate();
}

void ratioTarget(const std::string& name, double ratio, double bound)
{
    bench::printTarget(bench::targetLine(name, ratio, "%.2f", "x", bench::boundText(">=", bound, "%.2f", "x"),
                                         ratio >= bound));
}

const std::string processorLine = "target processor time per address: ";

// The same quiet crawl in a process of its own, with the application's allocator setting or with
// glibc's allocator as it comes (the setting cannot be undone in this process): its processor time
// per address, its lines printed indented. Nothing when it did not complete.
std::optional<double> processorInAProcessOfItsOwn(const Options& options, bool glibcDefaults)
{
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --pages " +
                                std::to_string(options.pages) + " --concurrency " +
                                std::to_string(options.concurrency) + " --no-wget --no-load --no-allocator-comparison" +
                                (glibcDefaults ? " --glibc-defaults" : "") + " 2>&1";
    std::printf(glibcDefaults ? "With glibc's allocator defaults, in a process of its own:\n"
                              : "With the application's allocator setting, in a process of its own:\n");
    std::fflush(stdout);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return std::nullopt;
    std::optional<double> perAddress;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        const std::string text = line;
        std::printf("  %s", text.c_str());
        if (text.rfind(processorLine, 0) == 0) perAddress = std::strtod(text.c_str() + processorLine.size(), nullptr);
    }
    std::fflush(stdout);
    return pclose(child) == 0 ? perAddress : std::nullopt;
}

// The application's setting against glibc's defaults, each crawled twice in turns (ours, glibc's,
// ours, glibc's) and taken at its best: one crawl of each alone differs from the next by a fifth
// on a machine that is doing anything else, more than the difference to be measured.
std::optional<double> processorAgainstGlibcDefaults(const Options& options)
{
    std::optional<double> ours, glibcs;
    const auto best = [](std::optional<double>& kept, std::optional<double> measured) {
        if (measured && (!kept || *measured < *kept)) kept = measured;
        return measured.has_value();
    };
    for (int round = 0; round < 2; ++round) {
        if (!best(ours, processorInAProcessOfItsOwn(options, false))) return std::nullopt;
        if (!best(glibcs, processorInAProcessOfItsOwn(options, true))) return std::nullopt;
    }
    std::printf("best of two: %.2f ms per address with the application's setting, %.2f ms with glibc's defaults\n",
                *ours, *glibcs);
    return *glibcs > 0 ? std::optional(*ours / *glibcs) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        if (!options.glibcDefaults) talvix::tuneSystemAllocator();
        if (options.url) {
            const auto figures = crawl(*options.url, *options.database, options.concurrency, 0);
            print(figures);
            return figures.state == CrawlState::completed ? 0 : 1;
        }
        bench::BenchmarkServer server(options.pages);
        const std::string seed = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        const auto scratch = std::filesystem::temp_directory_path() / ("crawl-benchmark-" + std::to_string(getpid()));
        std::printf("Generated site: %lld pages, %lld addresses, at %s; load average %s\n",
                    static_cast<long long>(options.pages),
                    static_cast<long long>(bench::BenchmarkSite(options.pages, "").addresses()), seed.c_str(),
                    bench::loadAverage().c_str());

        const Pair quiet = crawlBoth(seed, scratch, options);
        std::optional<Pair> loaded;
        int loadCores = 0;
        if (options.load) {
            const bench::BackgroundLoad load(bench::BackgroundLoad::allBut(2));
            loadCores = load.cores();
            std::printf("With a background load on %d of %u cores:\n", loadCores, std::thread::hardware_concurrency());
            loaded = crawlBoth(seed, scratch, options);
        }
        std::filesystem::remove_all(scratch);
        std::printf("load average at the end %s\n", bench::loadAverage().c_str());

        const auto& figures = quiet.kelmar;
        const double perAddress = figures.processorMillisecondsPerAddress();
        bench::printTarget(bench::targetLine("processor time per address", perAddress, "%.2f", "ms",
                                             bench::boundText("<=", 2.0, "%.2f", "ms"), perAddress <= 2.0));
        if (options.allocatorComparison && !options.glibcDefaults) {
            const auto ratio = processorAgainstGlibcDefaults(options);
            if (!ratio) std::printf("a crawl in a process of its own did not complete\n");
            bench::printTarget(bench::targetLine("processor time per address against glibc's allocator defaults "
                                                 "in the same run",
                                                 ratio.value_or(0), "%.2f", "x",
                                                 bench::boundText("<=", 1.25, "%.2f", "x"), ratio && *ratio <= 1.25));
        }
        if (options.wget) {
            if (!quiet.wget) std::printf("wget is not installed\n");
            // Without wget there is no scale to meet: the ratios print as 0.
            ratioTarget("whole run against wget's URL rate", againstWget(quiet, figures.totalSeconds), 1.0);
            if (loaded) {
                ratioTarget("whole run against wget's URL rate with a background load on " +
                                std::to_string(loadCores) + " cores",
                            againstWget(*loaded, loaded->kelmar.totalSeconds), 0.8);
            }
            ratioTarget("crawl phase against wget's URL rate", againstWget(quiet, figures.crawlSeconds), 0.8);
        }
        // The peak of the first crawl: the loaded one runs in the same process after it.
        bench::printTarget(bench::targetLine("peak resident memory", figures.peak, "%.1f", "MB",
                                             bench::boundText("<", 200, "%.0f", "MB"), figures.peak < 200));
        const bool completed = figures.state == CrawlState::completed &&
                               (!loaded || loaded->kelmar.state == CrawlState::completed);
        return completed ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "CrawlBenchmark: %s\n", error.what());
        return 2;
    }
}
