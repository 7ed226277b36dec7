// Crawls a generated site (or a given address) with the real engine into a fresh database and
// prints pages per second, total time, peak memory and the finishing-phase time.
//
//   CrawlBenchmark [--pages N]                  generated site of N pages (default 10,000)
//   CrawlBenchmark --url URL --database FILE    any site, into the given database file
//   options: --concurrency N (32), --no-wget
// The targets, on the generated site: the crawl phase at 0.8 times wget's URL rate on the same
// site in the same run or faster, and a peak resident memory below 200 MB.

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

#include "Support/BenchmarkServer.h"
#include "Support/BenchmarkSite.h"
#include "Support/ProcessMemory.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"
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
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const auto value = [&]() -> std::string {
            if (index + 1 >= argc) throw std::invalid_argument("Missing value after " + argument);
            return argv[++index];
        };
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

// Seconds and URLs of a plain recursive spider of the same site, for scale.
std::optional<std::pair<double, long>> wgetSpider(const std::string& seed)
{
    if (std::system("command -v wget >/dev/null 2>&1") != 0) return std::nullopt;
    const auto folder = std::filesystem::temp_directory_path() / ("crawl-benchmark-wget-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string log = (folder / "wget.log").string();
    const std::string command =
        "cd '" + folder.string() + "' && wget --spider -r -l inf -nv -o '" + log + "' '" + seed + "' >/dev/null 2>&1";
    const auto began = Clock::now();
    std::system(command.c_str());
    const double elapsed = seconds(Clock::now() - began);
    long urls = 0;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" URL:") != std::string::npos) ++urls;
    }
    std::filesystem::remove_all(folder);
    return std::make_pair(elapsed, urls);
}

struct Figures {
    double crawlSeconds = 0;     // start to the end of the workers
    double finishingSeconds = 0; // checking pages to the final state
    double totalSeconds = 0;
    std::int64_t pages = 0;     // fetched, analysed and stored HTML pages
    std::int64_t addresses = 0; // every finished address (resources included)
    double peakAnonymous = 0;   // largest own (anonymous) resident memory seen while crawling, MB
    double crawlPeak = 0;       // resident high-water mark when the finishing phases began, MB
    CrawlState state = CrawlState::ready;
    std::optional<std::string> failure; // why a failed crawl failed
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
    figures.totalSeconds = seconds(ended - began);
    figures.crawlSeconds = seconds((finishing ? *finishing : ended) - began);
    figures.finishingSeconds = finishing ? seconds(ended - *finishing) : 0;
    figures.pages = store->number("SELECT COUNT(*) FROM pages WHERE session=? AND state='done' AND "
                                  "json_extract(data,'$.title')<>''",
                                  {session.id});
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        std::optional<bench::BenchmarkServer> server;
        std::string seed;
        std::string database;
        std::optional<std::filesystem::path> scratch;
        if (options.url) {
            seed = *options.url;
            database = *options.database;
        } else {
            server.emplace(options.pages);
            seed = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
            scratch = std::filesystem::temp_directory_path() / ("crawl-benchmark-" + std::to_string(getpid()));
            std::filesystem::create_directories(*scratch);
            database = (*scratch / "crawls.sqlite").string();
            std::printf("Generated site: %lld pages, %lld addresses, at %s\n", static_cast<long long>(options.pages),
                        static_cast<long long>(bench::BenchmarkSite(options.pages, "").addresses()), seed.c_str());
        }

        const auto figures = crawl(seed, database, options.concurrency, options.url ? 0 : options.pages);
        std::printf("Crawl %s: %lld analysed HTML pages, %lld addresses\n", toString(figures.state).c_str(),
                    static_cast<long long>(figures.pages), static_cast<long long>(figures.addresses));
        if (figures.failure) std::printf("  failed because: %s\n", figures.failure->c_str());
        std::printf("  crawl phase       %8.2f s   %8.1f pages/s  %8.1f addresses/s\n", figures.crawlSeconds,
                    static_cast<double>(figures.pages) / figures.crawlSeconds,
                    static_cast<double>(figures.addresses) / figures.crawlSeconds);
        std::printf("  finishing phases  %8.2f s\n", figures.finishingSeconds);
        std::printf("  total             %8.2f s\n", figures.totalSeconds);
        // The finishing phases hold every page and link of the crawl for the link metrics, so their
        // peak grows with the crawl while the crawl's own stays flat: printed apart.
        std::printf("  peak resident     %8.1f MB while crawling (own memory at most %.1f MB), %.1f MB with the "
                    "finishing phases\n",
                    figures.crawlPeak, figures.peakAnonymous, peakMegabytes());

        if (options.wget && server) {
            if (const auto spider = wgetSpider(seed)) {
                const double rate = static_cast<double>(spider->second) / spider->first;
                const double ratio = static_cast<double>(figures.addresses) / figures.crawlSeconds / rate;
                std::printf("wget --spider -r: %ld URLs in %.2f s = %.1f URLs/s; engine/wget = %.2f\n", spider->second,
                            spider->first, rate, ratio);
                std::printf("target crawl phase against wget's URL rate: %.2f x (>= 0.80 x) %s\n", ratio,
                            ratio >= 0.8 ? "met" : "missed");
            } else {
                // Without wget there is no scale to meet.
                std::printf("wget is not installed\n");
                std::printf("target crawl phase against wget's URL rate: 0.00 x (>= 0.80 x) missed\n");
            }
        }
        if (server) {
            const double peak = peakMegabytes();
            std::printf("target peak resident memory: %.1f MB (< 200 MB) %s\n", peak, peak < 200 ? "met" : "missed");
        }
        if (scratch) std::filesystem::remove_all(*scratch);
        return figures.state == CrawlState::completed ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "CrawlBenchmark: %s\n", error.what());
        return 2;
    }
}
