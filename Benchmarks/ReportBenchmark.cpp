// Times the reports of a crawl of 100,000 pages made by the store benchmark's synthetic site
// (60 links a page, saved page by page and finished as a crawl is). The crawl is kept in a
// temporary folder and reused by later runs, since making it takes minutes.
#include <benchmark/benchmark.h>

#include "Support/KeptCrawls.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;

constexpr std::int64_t crawlPages = 100'000;
const std::string& session = bench::reportSession;

CrawlStore& benchmarkStore()
{
    static std::unique_ptr<CrawlStore> store = bench::keptCrawl(bench::reportCrawlPath(), session, crawlPages);
    return *store;
}

template <typename Work> void timeReport(benchmark::State& state, Work work)
{
    auto& store = benchmarkStore();
    for (auto _ : state) {
        auto result = work(CrawlReports(store));
        benchmark::DoNotOptimize(result);
    }
}

void BM_Report(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) { return reports.report(session); });
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SiteProfile(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) { return reports.siteProfile(session); });
}
BENCHMARK(BM_SiteProfile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AIVisibility(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) {
        return reports.aiVisibility(session, "User-agent: GPTBot\nDisallow: /blog/\n");
    });
}
BENCHMARK(BM_AIVisibility)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImageAudit(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) { return reports.imageAudit(session); });
}
BENCHMARK(BM_ImageAudit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Outbound(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) { return reports.outbound(session, 5000); });
}
BENCHMARK(BM_Outbound)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_FixListOf20PlacesEach(benchmark::State& state)
{
    timeReport(state, [](CrawlReports reports) {
        return reports.fixList(session, 80, FixListOptions{false, true, 20});
    });
}
BENCHMARK(BM_FixListOf20PlacesEach)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
