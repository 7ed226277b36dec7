#pragma once

#include <memory>

namespace talvix {

class CrawlRuntime;
struct CrawlJob;

// One run of a crawl, from the bootstrap through the workers to the finishing phases, ending
// with the session saved as completed, stopped or failed and a last stateChanged event. Never
// throws: every failure ends in a session state.
void runCrawl(CrawlRuntime& runtime, const std::shared_ptr<CrawlJob>& job);

} // namespace talvix
