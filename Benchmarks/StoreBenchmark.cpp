// Fills a crawl database with a synthetic crawl and prints the store's figures: page saves per
// second, the finishing rules, and the slowest screen queries.
//   StoreBenchmark [pages] [folder]     (defaults: 100000 pages, a temporary folder)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Support/SyntheticCrawl.h"
#include "TalvixCore/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double timed(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return secondsSince(start);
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
    const double saving = crawl(store, site, session, 8, saved);
    std::printf("savePage: %lld pages (60 links, 60 frontier offers, issues each) in %.1f s = %.0f pages/s on disk\n",
                static_cast<long long>(saved), saving, static_cast<double>(saved) / saving);

    const double finishing = timed([&] { store.finalize(session, bench::SyntheticCrawl::url(0)); });
    std::printf("finalize (site-wide rules and link metrics): %.2f s\n", finishing);

    struct Query {
        std::string name;
        std::function<void()> run;
    };
    const auto listing = [&](auto change) {
        return [&store, &session, change] {
            PageQuery query;
            query.limit = 500;
            change(query);
            store.pages(session, query);
            store.pageCount(session, query);
        };
    };
    const std::string middle = bench::SyntheticCrawl::url(pages / 2);
    const std::vector<Query> queries = {
        {"summary", [&] { store.summary(session); }},
        {"issue groups", [&] { store.issueGroups(session); }},
        {"pages window (url)", listing([](PageQuery&) {})},
        {"pages window (offset 50000)", listing([](PageQuery& q) { q.offset = 50000; })},
        {"pages window (sort by inlinks)", listing([](PageQuery& q) {
             q.sort = "links";
             q.ascending = false;
         })},
        {"pages window (sort by score)", listing([](PageQuery& q) { q.sort = "score"; })},
        {"pages window (search)", listing([](PageQuery& q) { q.search = "page-4242"; })},
        {"pages window (HTML, 2xx, issues)", listing([](PageQuery& q) {
             q.resourceType = "HTML";
             q.statusClasses = {2};
             q.hasIssues = true;
         })},
        {"pages window (preset broken)", listing([](PageQuery& q) { q.status = "broken"; })},
        {"pages window (filter)", listing([](PageQuery& q) {
             PageFilter filter;
             filter.rules = {PageFilter::Rule(PageFilter::Field::words, PageFilter::Op::gt, "1000"),
                             PageFilter::Rule(PageFilter::Field::title, PageFilter::Op::contains, "blog")};
             q.filter = filter;
         })},
        {"page", [&] { store.page(session, middle); }},
        {"neighbourhood of one page", [&] { store.neighborhood(session, middle, false, 50); }},
        {"links of one page", [&] { store.linkRows(session, middle, true, "link", 200); }},
        {"issues page", [&] { store.issues(session, std::nullopt, std::nullopt, 0); }},
        {"broken link instances", [&] { store.linkInstances(session, "Broken internal link", std::nullopt, 100, 0); }},
    };
    double slowest = 0;
    std::string slowestName;
    for (const auto& query : queries) {
        query.run(); // warm the page cache as a screen's first visit does
        double best = 1e9;
        for (int i = 0; i < 3; ++i)
            best = std::min(best, timed(query.run));
        std::printf("  %-34s %8.2f ms\n", query.name.c_str(), best * 1000);
        if (best > slowest) {
            slowest = best;
            slowestName = query.name;
        }
    }
    std::printf("slowest screen query: %s, %.2f ms\n", slowestName.c_str(), slowest * 1000);
    std::printf("database: %.0f MB\n", static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0));
    if (argc <= 2) std::filesystem::remove_all(folder);
    return 0;
}
