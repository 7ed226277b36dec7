/*
 * Takes the default CrawlSettings and overrides only the fields for pace, retries and timeout; the
 * others keep their defaults.
 */
#include "Support/LoopbackCrawlSettings.h"

namespace talvix::test {

CrawlSettings loopbackCrawlSettings()
{
    CrawlSettings settings;
    settings.concurrency = 2;
    settings.delayMilliseconds = 0;
    settings.autoSpeed = false;
    settings.requestsPerSecond.reset();
    settings.retries = 0;
    settings.timeoutSeconds = 5;
    return settings;
}

} // namespace talvix::test
