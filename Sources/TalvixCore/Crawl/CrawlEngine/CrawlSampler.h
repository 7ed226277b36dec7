#pragma once

#include <thread>

namespace talvix {

class CrawlRuntime;

// The once-per-interval measurement of a running crawl: counts active time, lets the rate
// controller adjust the allowed rate, stores the sample and emits it. Runs on its own thread for
// the crawl phase of one run.
class CrawlSampler {
public:
    explicit CrawlSampler(CrawlRuntime& runtime);
    ~CrawlSampler() { stop(); }
    CrawlSampler(const CrawlSampler&) = delete;
    CrawlSampler& operator=(const CrawlSampler&) = delete;

    // Ends the loop and waits for it.
    void stop();

private:
    CrawlRuntime& runtime_;
    std::jthread thread_;
};

// One sample now. Unforced samples of a crawl that is not running store and emit nothing.
void takeSample(CrawlRuntime& runtime, bool force);

// Once a paused crawl has settled every fetch it had in hand, one forced sample shows where it
// stopped: the periodic samples say nothing while it is paused. Called after each fetch a worker
// ends.
void sampleIfPauseSettled(CrawlRuntime& runtime);

} // namespace talvix
