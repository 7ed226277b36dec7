#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Support/SyntheticCrawl.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

// Large stored crawls that benchmarks make once and keep in the temporary folder, since saving
// them page by page takes minutes.
namespace talvix::bench {

// The store at `path`, holding the completed synthetic crawl `session` of `pages` pages: opened
// when it is there, made afresh (the folder emptied first) when it is not.
std::unique_ptr<CrawlStore> keptCrawl(const std::filesystem::path& path, const std::string& session,
                                      std::int64_t pages);

// The reports' crawl of 100,000 pages (session "bench").
inline const std::string reportSession = "bench";
std::filesystem::path reportCrawlPath();

} // namespace talvix::bench
