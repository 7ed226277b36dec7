#include "Support/KeptCrawls.h"

#include <chrono>
#include <cstdio>

namespace talvix::bench {

std::unique_ptr<CrawlStore> keptCrawl(const std::filesystem::path& path, const std::string& session, std::int64_t pages)
{
    auto made = std::make_unique<CrawlStore>(path.string());
    const auto finished = made->session(session);
    if (finished && finished->state == CrawlState::completed) return made;
    made.reset();
    std::filesystem::remove_all(path.parent_path());
    made = std::make_unique<CrawlStore>(path.string());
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
