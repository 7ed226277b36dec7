// Fills a crawl database with a synthetic crawl and prints the store's figures: page saves per
// second, resident memory while saving, the finishing rules, the file size and the screen queries.
//   StoreBenchmark [pages] [folder]     (defaults: 100000 pages, a temporary folder)
// The targets: up to 100,000 pages, savePage >= 1,000 pages/s, finalize < 15 s, file < 600 MB and
// every screen query < 50 ms; from 1,000,000 pages, savePage >= 500 pages/s and resident memory
// below 300 MB and flat over the second half of the saves (finalize and file size reported).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Support/StoreReadFigures.h"
#include "Support/SyntheticCrawl.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Resident memory after each tenth of the saves.
struct MemorySamples {
    std::mutex mutex;
    std::vector<double> megabytes;
};

// Every worker claims and saves pages until the frontier is drained, as the crawl's workers do.
double crawl(CrawlStore& store, const bench::SyntheticCrawl& site, const std::string& session, int workers,
             std::int64_t& saved, MemorySamples& memory)
{
    std::atomic<std::int64_t> count{0};
    const std::int64_t tenth = std::max<std::int64_t>(1, site.pageCount() / 10);
    const auto start = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&] {
                while (true) {
                    const auto claimed = store.claimNext(session, true);
                    if (!claimed) {
                        if (!store.hasPendingWork(session, true)) return;
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        continue;
                    }
                    const auto index = bench::SyntheticCrawl::indexOf(claimed->page.url);
                    const auto page = site.page(index, claimed->page.depth);
                    store.savePage(session, page, site.links(index), site.issues(page),
                                   site.offers(index, claimed->page.depth), claimed->commit);
                    if (++count % tenth == 0) {
                        const std::lock_guard lock(memory.mutex);
                        memory.megabytes.push_back(residentMegabytes());
                    }
                }
            });
        }
    }
    saved = count;
    return secondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t pages = argc > 1 ? std::stoll(argv[1]) : 100000;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2])
                 : std::filesystem::temp_directory_path() / ("store-benchmark-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto path = folder / "crawls.sqlite";
    const std::string session = "bench";
    bench::SyntheticCrawl site(pages);

    CrawlStore store(path.string());
    auto crawlSession = CrawlSession(session, bench::SyntheticCrawl::url(0), Date::now(), CrawlState::running, {});
    store.saveSession(crawlSession);
    store.discover(session, bench::SyntheticCrawl::url(0), 0, false);

    std::int64_t saved = 0;
    MemorySamples memory;
    const double saving = crawl(store, site, session, 32, saved, memory);
    const double rate = static_cast<double>(saved) / saving;
    std::printf("savePage: %lld pages (60 links, 60 frontier offers, issues each) in %.1f s = %.0f pages/s on disk\n",
                static_cast<long long>(saved), saving, rate);
    std::printf("resident memory after each tenth of the saves:");
    for (const auto megabytes : memory.megabytes)
        std::printf(" %.0f", megabytes);
    std::printf(" MB\n");

    const double finishing = bench::timeFinalize(store, session, bench::SyntheticCrawl::url(0));
    const auto queries = bench::timeScreenQueries(store, session, pages);
    // The log folded into the file first. A checkpoint that a reader kept busy leaves part of the
    // crawl in the log, so it is asked again, and whatever the log still holds counts too.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto result = store.rows("PRAGMA wal_checkpoint(TRUNCATE)");
        if (!result.empty() && !result.front().empty() && result.front().front() == "0") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto sizeOnDisk = [](const std::filesystem::path& file) {
        std::error_code missing;
        const auto bytes = std::filesystem::file_size(file, missing);
        return missing ? 0.0 : static_cast<double>(bytes);
    };
    const double megabytes =
        (sizeOnDisk(path) + sizeOnDisk(std::filesystem::path(path).string() + "-wal")) / (1024.0 * 1024.0);
    std::printf("database: %.0f MB\n", megabytes);

    if (pages >= 1'000'000) {
        bench::printTarget("savePage at " + std::to_string(pages) + " pages", rate, "pages/s", ">= 500", rate >= 500);
        const double peak = memory.megabytes.empty()
                                ? residentMegabytes()
                                : *std::max_element(memory.megabytes.begin(), memory.megabytes.end());
        bench::printTarget("resident memory while saving", peak, "MB", "< 300", peak < 300);
        // Flat: the second half of the saves adds no more than a twentieth of the peak.
        const std::size_t half = memory.megabytes.size() / 2;
        const double growth = memory.megabytes.size() < 2 ? 0 : memory.megabytes.back() - memory.megabytes[half - 1];
        bench::printTarget("resident growth over the second half of the saves", growth, "MB",
                           "< " + std::to_string(static_cast<int>(peak / 20)), growth < peak / 20);
        std::printf("finalize at %lld pages: %.2f s; file: %.0f MB\n", static_cast<long long>(pages), finishing,
                    megabytes);
    } else {
        bench::printTarget("savePage at " + std::to_string(pages) + " pages", rate, "pages/s", ">= 1000", rate >= 1000);
        bench::printTarget("finalize", finishing, "s", "< 15", finishing < 15);
        bench::printTarget("file", megabytes, "MB", "< 600", megabytes < 600);
        for (const auto& query : queries)
            bench::printTarget("screen query " + query.name, query.milliseconds, "ms", "< 50", query.milliseconds < 50);
    }
    if (argc <= 2) std::filesystem::remove_all(folder);
    return 0;
}
