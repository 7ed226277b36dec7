#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/CrawlStore/CrawlStore.h"

// The read side of the store's figures, shared by the benchmark that makes a crawl and the one
// that reuses a stored crawl: the finishing rules, then each screen query (best of 3, warm).
namespace talvix::bench {

// Runs `finalize` on the crawl and prints how long it took.
void timeFinalize(CrawlStore& store, const std::string& session, const std::string& seed);
// Prints the time of each screen query over a crawl of `pages` synthetic pages.
void timeScreenQueries(CrawlStore& store, const std::string& session, std::int64_t pages);

} // namespace talvix::bench
