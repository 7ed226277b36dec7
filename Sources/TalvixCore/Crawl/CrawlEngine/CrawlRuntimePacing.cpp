/*
 * Spaces requests per origin through a table of next turns in the shared state. throttle reserves
 * a turn under the lock and sleeps without it, holdOrigin pushes an origin's turns back, and
 * addStrain leaves a signal that the next sample hands to the rate controller.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

#include "TalvixCore/Crawl/CrawlEngine/RetryAfter.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

void CrawlRuntime::throttle(const URL& url, double extra, std::stop_token stop)
{
    const std::string key = URLNormalizer::origin(url);
    const Clock::TimePoint slot = locked([&](EngineState& state) {
        static const CrawlSettings defaults;
        const CrawlSettings& settings = state.current ? state.current->settings : defaults;
        std::optional<double> adaptiveRate;
        // The controller may outlive a switch to fixed speed until the next sample drops it, so
        // its rate counts only while automatic speed is on.
        if (settings.autoSpeed && state.adaptive) adaptiveRate = state.adaptive->rate;
        // The pace is decided by the host asked for, not by the crawl's own host.
        const double interval =
            pacingInterval(adaptiveRate, extra, settings.delayMilliseconds, settings.rateLimit(hostOf(url)));
        return state.nextRequest.reserve(key, interval, clock_->now());
    });
    if (slot > clock_->now() && !clock_->sleepUntil(slot, stop)) throw Cancelled();
    // Catches a stop when the turn was already due and no sleep could notice it.
    throwIfStopped(stop);
}

void CrawlRuntime::holdOrigin(const URL& url, double delay)
{
    const std::string key = URLNormalizer::origin(url);
    locked([&](EngineState& state) { state.nextRequest.holdUntil(key, clock_->now() + seconds(delay)); });
}

void CrawlRuntime::addStrain()
{
    locked([](EngineState& state) { state.metrics.addStrain(); });
}

} // namespace talvix
