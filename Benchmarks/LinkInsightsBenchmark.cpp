// Times the link insights on kept synthetic crawls: the reports' crawl of 100,000 pages (60 links
// a page) and one of 10,000 pages. Each query runs in a child process of its own, so its peak
// resident memory is its own. Usage: LinkInsightsBenchmark [10k|100k|own100k|all] (default all).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/KeptCrawls.h"
#include "Support/Targets.h"
#include "Support/ProcessMemory.h"
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/LinkInsights/LinkInsights.h"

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
        const auto size = work(insights);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        Measured measured{took.count(), bench::statusMegabytes("VmHWM")};
        std::printf("    (%zu results)\n", size);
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

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string which = argc > 1 ? argv[1] : "all";
    if (which == "10k" || which == "all") {
        const auto path = std::filesystem::temp_directory_path() / "kelmar-insights-benchmark" / "crawls.sqlite";
        bench::keptCrawl(path, "small", 10'000);
        measure(path, "small", "10k", 1, 1, 1, false);
    }
    if (which == "100k" || which == "all") {
        bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, 100'000);
        measure(bench::reportCrawlPath(), bench::reportSession, "100k", 5, 5, 10, true);
    }
    // The same size in a folder of its own, for a machine whose kept crawl is busy or of another
    // layout.
    if (which == "own100k") {
        const auto path = std::filesystem::temp_directory_path() / "kelmar-insights-benchmark-100k" / "crawls.sqlite";
        bench::keptCrawl(path, "large", 100'000);
        measure(path, "large", "100k", 5, 5, 10, true);
    }
    return 0;
}
