#pragma once

#include <stop_token>

namespace talvix {

class CrawlRuntime;

// Runs the crawl's pool of worker threads until the frontier is drained, the crawl is stopped
// or a worker fails; then rethrows the first failure (Cancelled when stopped). The pool has
// between 16 and 32 threads; how many of them claim pages follows the live concurrency setting.
void runWorkers(CrawlRuntime& runtime, std::stop_token stop);

} // namespace talvix
