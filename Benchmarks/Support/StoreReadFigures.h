#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

// The read side of the store's figures, shared by the benchmark that makes a crawl and the one
// that reuses a stored crawl: the finishing rules, then each screen query (best of 3, warm).
namespace talvix::bench {

// Runs `finalize` on the crawl, prints how long it took and answers it in seconds.
double timeFinalize(CrawlStore& store, const std::string& session, const std::string& seed);

struct QueryTime {
    std::string name;
    double milliseconds = 0;
};
// Prints the time of each screen query over a crawl of `pages` synthetic pages, and answers them.
std::vector<QueryTime> timeScreenQueries(CrawlStore& store, const std::string& session, std::int64_t pages);

// One line per target, as every benchmark ends: "target <name>: <measured> <unit> (<bound>)
// met|missed".
void printTarget(const std::string& name, double measured, const std::string& unit, const std::string& bound, bool met);

} // namespace talvix::bench
