#pragma once

#include <stop_token>

namespace talvix {

class CrawlRuntime;
struct CrawlSession;

// Tests up to 2,000 not yet checked off-site link targets of the crawl, four at a time, each
// politely (robots.txt, per-origin pace): HEAD, then GET when the server refuses HEAD. Stores one
// result per target and rebuilds the broken-link findings. Reports progress as finishing events.
// Throws Cancelled and the store's failures.
void checkExternal(CrawlRuntime& runtime, const CrawlSession& session, std::stop_token stop);

} // namespace talvix
