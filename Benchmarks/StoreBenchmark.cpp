// Fills a crawl database with a synthetic crawl and prints the store's figures: page saves per
// second, the finishing rules, and the slowest screen queries.
//   StoreBenchmark [pages] [folder]     (defaults: 100000 pages, a temporary folder)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Support/StoreReadFigures.h"
#include "Support/SyntheticCrawl.h"
#include "TalvixCore/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every worker claims and saves pages until the frontier is drained, as the crawl's workers do.
double crawl(CrawlStore& store, const bench::SyntheticCrawl& site, const std::string& session, int workers,
             std::int64_t& saved)
{
    std::atomic<std::int64_t> count{0};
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
                                   site.offers(index, claimed->page.depth));
                    ++count;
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
    const double saving = crawl(store, site, session, 32, saved);
    std::printf("savePage: %lld pages (60 links, 60 frontier offers, issues each) in %.1f s = %.0f pages/s on disk\n",
                static_cast<long long>(saved), saving, static_cast<double>(saved) / saving);

    bench::timeFinalize(store, session, bench::SyntheticCrawl::url(0));
    bench::timeScreenQueries(store, session, pages);
    std::printf("database: %.0f MB\n", static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0));
    if (argc <= 2) std::filesystem::remove_all(folder);
    return 0;
}
