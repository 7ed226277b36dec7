// Times the link insights on kept synthetic crawls: the reports' crawl of 100,000 pages (60 links
// a page) and one of 10,000 pages. Each query runs in a child process of its own, so its peak
// resident memory is its own. Usage: LinkInsightsBenchmark [10k|100k|own100k|all] (default all).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/KeptCrawls.h"
#include "Support/Targets.h"
#include "Support/ProcessMemory.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace {

using namespace talvix;

struct Measured {
    double seconds = 0;
    double peakMB = 0;
};

// Runs `work` in a child with the store at `path` open and answers its time and peak memory.
Measured inChild(const std::filesystem::path& path, const std::function<std::size_t(LinkInsights&)>& work)
{
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        CrawlStore store(path.string());
        LinkInsights insights(store);
        const auto start = std::chrono::steady_clock::now();
        const auto processorStart = std::clock();
        const auto size = work(insights);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        Measured measured{took.count(), bench::statusMegabytes("VmHWM")};
        // Beside the wall time, which on a busy machine holds the time spent waiting for a processor.
        std::printf("    (%zu results, %.3f s of processor time)\n", size,
                    static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC);
        std::fflush(stdout);
        if (write(channel[1], &measured, sizeof measured) != sizeof measured) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    Measured measured;
    if (read(channel[0], &measured, sizeof measured) != sizeof measured) measured = {-1, -1};
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return measured;
}

void target(const std::string& name, double measured, const char* unit, double bound)
{
    bench::printTarget(bench::targetLine(name, measured, "%.3f", unit, bench::boundText("<", bound, "%g", unit),
                                         measured >= 0 && measured < bound));
}

void measure(const std::filesystem::path& path, const std::string& session, const std::string& size, double flowBound,
             double duplicateBound, double suggestionBound, bool memory)
{
    std::printf("%s pages (%s)\n", size.c_str(), path.c_str());
    const auto flow = inChild(path, [&](LinkInsights& insights) {
        return insights.authorityFlow(session, 8).sections.size();
    });
    const auto duplicates = inChild(path, [&](LinkInsights& insights) {
        return insights.duplicateClusters(session, 50).size();
    });
    const auto suggestions = inChild(path, [&](LinkInsights& insights) {
        return insights.linkSuggestions(session, 2, 5, 200).size();
    });
    target("authorityFlow" + size, flow.seconds, "s", flowBound);
    target("duplicateClusters" + size, duplicates.seconds, "s", duplicateBound);
    target("linkSuggestions" + size, suggestions.seconds, "s", suggestionBound);
    if (memory) {
        target("authorityFlowPeak" + size, flow.peakMB, "MB", 400);
        target("duplicateClustersPeak" + size, duplicates.peakMB, "MB", 400);
        target("linkSuggestionsPeak" + size, suggestions.peakMB, "MB", 400);
    }
}

bool factsKept(CrawlStore& store, const std::string& session)
{
    return store.number("SELECT COUNT(*) FROM content_crawls WHERE crawl=(SELECT key FROM crawls WHERE id=?)",
                        {session}) > 0;
}

// A kept crawl made before finished crawls kept their content facts gets them from the start-up
// repair, which writes them into the file: that runs once on a copy of its own, never on the kept
// crawl, which other benchmarks read.
std::filesystem::path withContentFacts(const std::filesystem::path& kept, const std::string& session)
{
    {
        CrawlStore store(kept.string());
        if (factsKept(store, session)) return kept;
    }
    const auto copy = kept.parent_path().parent_path() / (kept.parent_path().filename().string() + "-repaired") /
                      "crawls.sqlite";
    if (std::filesystem::exists(copy)) {
        CrawlStore store(copy.string());
        if (factsKept(store, session)) return copy;
    }
    std::filesystem::remove_all(copy.parent_path());
    std::filesystem::create_directories(copy.parent_path());
    {
        CrawlStore store(kept.string());
        store.run("VACUUM INTO ?", {copy.string()});
    }
    CrawlStore store(copy.string());
    const auto start = std::chrono::steady_clock::now();
    store.storeMissingContentFacts();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("The start-up repair stored the content facts of %s in %.2f s (on the copy %s)\n", session.c_str(),
                took.count(), copy.c_str());
    return copy;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string which = argc > 1 ? argv[1] : "all";
    if (which == "10k" || which == "all") {
        const auto path = std::filesystem::temp_directory_path() / "kelmar-insights-benchmark" / "crawls.sqlite";
        bench::keptCrawl(path, "small", 10'000);
        measure(withContentFacts(path, "small"), "small", "10k", 1, 1, 1, false);
    }
    if (which == "100k" || which == "all") {
        bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, 100'000);
        measure(withContentFacts(bench::reportCrawlPath(), bench::reportSession), bench::reportSession, "100k", 5, 5,
                10, true);
    }
    // The same size in a folder of its own, for a machine whose kept crawl is busy or of another
    // layout.
    if (which == "own100k") {
        const auto path = std::filesystem::temp_directory_path() / "kelmar-insights-benchmark-100k" / "crawls.sqlite";
        bench::keptCrawl(path, "large", 100'000);
        measure(withContentFacts(path, "large"), "large", "100k", 5, 5, 10, true);
    }
    return 0;
}
