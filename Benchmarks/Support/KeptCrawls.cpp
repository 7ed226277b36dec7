#include "Support/KeptCrawls.h"

#include <chrono>
#include <cstdio>

namespace talvix::bench {

namespace {

// The data version the application's first start leaves a file at.
constexpr std::int64_t currentDataVersion = 4;

// Brings a kept crawl to what a user sees after opening the application once: a file at the
// current data version, with the crawl's stored figures. A file made before the start-up repair
// existed is repaired once here, and a crawl whose figures an interrupted repair dropped has them
// made again; otherwise every list, count and preview would be timed on live counts, and the
// first model start in a benchmark on the repair.
void asAfterTheApplicationsStart(CrawlStore& store, const std::string& session)
{
    const auto start = std::chrono::steady_clock::now();
    const auto took = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    if (store.number("PRAGMA user_version") < currentDataVersion) {
        store.recover();
        std::printf("Repaired the kept crawl to the current data version in %.1f s (once)\n", took());
    }
    const auto figured = store.number("SELECT COUNT(*) FROM figure_sessions f JOIN crawls c ON c.key=f.crawl WHERE c.id=?",
                                      {session});
    if (figured == 0) {
        store.computeMetrics(session);
        std::printf("Made the kept crawl's stored figures again in %.1f s (once)\n", took());
    }
}

} // namespace

std::unique_ptr<CrawlStore> keptCrawl(const std::filesystem::path& path, const std::string& session, std::int64_t pages)
{
    auto made = std::make_unique<CrawlStore>(path.string());
    const auto finished = made->session(session);
    if (finished && finished->state == CrawlState::completed) {
        asAfterTheApplicationsStart(*made, session);
        return made;
    }
    made.reset();
    std::filesystem::remove_all(path.parent_path());
    made = std::make_unique<CrawlStore>(path.string());
    // As the application does at its first start, before any crawl is saved in the file.
    made->recover();
    const auto start = std::chrono::steady_clock::now();
    storeCompletedCrawl(*made, SyntheticCrawl(pages), session);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("Crawled the synthetic site of %lld pages in %.1f s\n", static_cast<long long>(pages), took.count());
    return made;
}

std::filesystem::path reportCrawlPath()
{
    return std::filesystem::temp_directory_path() / "kelmar-report-benchmark" / "crawls.sqlite";
}

} // namespace talvix::bench
