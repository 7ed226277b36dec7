// Times the content-strategy analysis of a stored crawl of a synthetic content site (nested
// folders, listings, dated and authored articles, breadcrumbs, sitemap dates, link scores, 60
// links a page) with its previous crawl, and the gap comparison with a competitor's crawl, at
// 10,000 and 100,000 pages. The crawls are written once through the store (it takes minutes) and
// kept in the folder for later runs.
//   StrategyBenchmark [folder] [pages]   (default: a folder in the system's temporary folder, both
//                                         sizes; with a page count, that size and its targets only)
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Support/StoreWait.h"
#include "Support/SyntheticContentSite.h"
#include "Support/Targets.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& key)
{
    // The kernel writes the figure in kilobytes with padding before it. std::stod skips the
    // padding and stops at the unit, so a line holding 204800 kB gives 200. A key that no line
    // carries gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon is part of the match, so a key never matches a longer name that merely begins
        // with it.
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

// Processor time of the whole process (every thread), in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A timeval splits a time into whole seconds and microseconds: 2 s and 250,000 µs become 2.25.
    const auto seconds = [](const timeval& value) { return static_cast<double>(value.tv_sec) + value.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Starts the peak resident figure over from the current one.
void resetPeak()
{
    // The temporary stream is closed at the end of this statement, so the write has reached the
    // kernel before the caller goes on to the work it measures.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The session is stored as running first and becomes completed only after pages, sitemap entries
// and metrics are in. ensureCrawl relies on that order: a write broken off halfway leaves a
// session that is not completed, which the next run deletes and writes again.
void writeCrawl(CrawlStore& store, const std::string& id, const bench::SyntheticContentSite& site)
{
    const auto start = Clock::now();
    store.saveSession(CrawlSession(id, site.seed(), site.started(), CrawlState::running, {}));
    for (std::int64_t index = 0; index < site.pageCount(); ++index) {
        if (site.exists(index)) store.discover(id, site.url(index), index == 0 ? 0 : 1, true);
    }
    // Declared outside the block below, because the workers use it until they are joined.
    std::atomic<std::int64_t> next{0};
    {
        // The closing brace of this block joins the workers, so every page is saved before the
        // sitemap entries and the metrics are written.
        std::vector<std::jthread> workers;
        for (int worker = 0; worker < 8; ++worker) {
            workers.emplace_back([&] {
                // The atomic increment hands each index to exactly one worker. Each worker stops
                // at the first index past the end, so with 10,000 pages and 8 workers the counter
                // finishes at 10,008.
                for (auto index = next++; index < site.pageCount(); index = next++) {
                    if (site.exists(index)) store.savePage(id, site.page(index), site.links(index), {});
                }
            });
        }
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::int64_t index = 0; index < site.pageCount(); ++index) {
        if (site.exists(index)) entries.emplace_back(site.url(index), site.lastmod(index));
    }
    store.saveSitemapEntries(id, site.seed() + "sitemap.xml", entries);
    store.computeMetrics(id);
    // The stored session is read back and only its state changed, so whatever else the store holds
    // for it by now is kept.
    auto finished = store.session(id).value();
    finished.state = CrawlState::completed;
    store.saveSession(finished);
    std::printf("  wrote %s: %lld pages in %.1f s\n", id.c_str(), static_cast<long long>(site.pageCount()),
                secondsSince(start));
}

// A completed crawl is reused, one in any other state is deleted and rewritten, and an absent one
// is written. Only the id and the state are looked at, not the pages, so a change to the generated
// site shows only in a fresh folder.
void ensureCrawl(CrawlStore& store, const std::string& id, const bench::SyntheticContentSite& site)
{
    const auto stored = store.session(id);
    if (stored && stored->state == CrawlState::completed) return;
    if (stored) store.deleteSession(id);
    writeCrawl(store, id, site);
}

// The best of several runs, in seconds except for the peak, which is in megabytes. The huge
// starting values lose to the first real measurement in std::min. Each field keeps its own
// minimum, so the fields may come from different runs and the total need not equal the sum of its
// parts.
struct Figures {
    double read = 1e9;
    double build = 1e9;
    double links = 1e9;
    double total = 1e9;
    double lock = 1e9;
    double peak = 1e9;
    double gaps = 1e9;
    // Processor seconds of all threads: what the figures would need of an idle machine.
    double readProcessor = 1e9;
    double buildProcessor = 1e9;
};

// The longest time another store call waited while `work` ran, in seconds: how long the crawl's
// writes would wait for the strategy.
template <typename Work> double longestWait(CrawlStore& store, Work work)
{
    return bench::longestStoreWaitDuring(store, work, std::chrono::microseconds(200)) / 1000;
}

Figures measure(CrawlStore& store, std::int64_t pages)
{
    const auto size = std::to_string(pages);
    CrawlReports reports(store);
    Figures best;
    ContentStrategy strategy;
    for (int run = 0; run < 3; ++run) {
        // The previous run's strategy is released before the baseline is taken; otherwise its
        // memory would count as already there and the added peak would come out too small.
        strategy = ContentStrategy();
        const auto before = statusMegabytes("VmRSS");
        resetPeak();
        Figures figures;
        const auto start = Clock::now();
        const auto startProcessor = processorSeconds();
        std::optional<CrawlReports::StrategyInputs> read;
        // The read runs inside the wait measurement, so the read time below includes whatever that
        // measurement adds.
        figures.lock = longestWait(store, [&] { read = reports.strategyInputs("site-" + size, "previous-" + size); });
        figures.read = secondsSince(start);
        const auto builtProcessor = processorSeconds();
        figures.readProcessor = builtProcessor - startProcessor;
        const auto built = Clock::now();
        strategy = ContentStrategy::build(read->inputs, read->site, read->asOf, read->hubs, read->previous);
        figures.build = secondsSince(built);
        figures.buildProcessor = processorSeconds() - builtProcessor;
        const auto linked = Clock::now();
        strategy.addLinks(read->links);
        figures.links = secondsSince(linked);
        figures.total = secondsSince(start);
        // The inputs are freed after the total is taken, so freeing them is not timed. The peak is
        // a high-water mark and does not drop with them: a baseline of 200 MB and a mark of 450 MB
        // give 250 MB.
        read.reset();
        figures.peak = statusMegabytes("VmHWM") - before;
        best.read = std::min(best.read, figures.read);
        best.build = std::min(best.build, figures.build);
        best.links = std::min(best.links, figures.links);
        best.total = std::min(best.total, figures.total);
        best.lock = std::min(best.lock, figures.lock);
        best.peak = std::min(best.peak, figures.peak);
        best.readProcessor = std::min(best.readProcessor, figures.readProcessor);
        best.buildProcessor = std::min(best.buildProcessor, figures.buildProcessor);
    }
    // Built once and untimed, without a previous crawl. The gaps below compare it with the
    // strategy left by the last run above.
    const auto rival = reports.contentStrategy("rival-" + size, std::nullopt);
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        const auto gaps = ContentGaps::compare(strategy, rival);
        best.gaps = std::min(best.gaps, secondsSince(start));
        if (run == 0)
            std::printf("  %lld pages: %zu topics, %zu templates, %zu sections, %zu authors; gaps: %zu only, %zu more, "
                        "%zu questions, %zu templates, %lld shared\n",
                        static_cast<long long>(pages), strategy.topics.size(), strategy.templates.size(),
                        strategy.sections.size(), strategy.authors.size(), gaps.a.only.size(), gaps.a.more.size(),
                        gaps.a.questions.size(), gaps.a.templates.size(), static_cast<long long>(gaps.shared));
    }
    std::printf("  %lld pages: read %.3f s (lock held %.3f s), build %.3f s, addLinks %.3f s, whole %.3f s, "
                "added peak %.0f MB, gaps of two %.3f s; processor time of all threads: read %.2f s, build %.2f s\n",
                static_cast<long long>(pages), best.read, best.lock, best.build, best.links, best.total, best.peak,
                best.gaps, best.readProcessor, best.buildProcessor);
    return best;
}

// The bound is strict: a figure equal to it misses the target.
void target(const char* name, double measured, const char* unit, double bound)
{
    bench::printTarget(bench::targetLine(name, measured, "%.3f", unit, bench::boundText("<", bound, "%g", unit),
                                         measured < bound));
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering shows each line as it is finished, even when the output goes to a file or a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::filesystem::path folder = bench::baseFolder(argc, argv, "kelmar-strategy-benchmark");
    std::filesystem::create_directories(folder);
    CrawlStore store((folder / "crawls.sqlite").string());
    std::vector<std::int64_t> sizes = {10'000, 100'000};
    // A count other than 10,000 or 100,000 prints its figures but meets none of the targets below.
    if (argc > 2) sizes = {std::stoll(argv[2])};
    std::map<std::int64_t, Figures> results;
    for (const std::int64_t pages : sizes) {
        const auto size = std::to_string(pages);
        ensureCrawl(store, "site-" + size, bench::SyntheticContentSite("garden.test", pages, 0));
        ensureCrawl(store, "previous-" + size, bench::SyntheticContentSite("garden.test", pages, 0, 1));
        ensureCrawl(store, "rival-" + size, bench::SyntheticContentSite("rival.test", pages, 1));
        results[pages] = measure(store, pages);
    }
    // Looked up with find, because operator[] would insert the 1e9 starting figures for a size
    // that was not run and report them as misses.
    if (const auto large = results.find(100'000); large != results.end()) {
        target("strategy100k", large->second.total, "s", 3);
        target("strategy100kAddedPeak", large->second.peak, "MB", 300);
        target("build100k", large->second.build, "s", 1);
    }
    if (const auto small = results.find(10'000); small != results.end())
        target("strategy10k", small->second.total, "s", 0.4);
    if (const auto large = results.find(100'000); large != results.end())
        target("gaps100k", large->second.gaps, "s", 2);
    return 0;
}
