/*
 * Divides the queued and in-flight count by the crawl speed measured between the newest sample and
 * one at least a minute older, or the first sample when the history is shorter.
 */
#include "TalvixCore/Web/Pacing/CrawlEstimate.h"

namespace talvix::CrawlEstimate {

namespace {
constexpr double referenceAge = 60;
constexpr double shortestHistory = 20;
} // namespace

std::optional<double> remaining(const std::vector<MetricSample>& samples)
{
    if (samples.empty()) return std::nullopt;
    const MetricSample& newest = samples.back();
    const auto left = static_cast<double>(newest.queued + newest.inFlight);
    if (left == 0) return 0.0;

    const MetricSample* reference = &samples.front();
    for (auto sample = samples.rbegin(); sample != samples.rend(); ++sample) {
        if (sample->t <= newest.t - referenceAge) {
            reference = &*sample;
            break;
        }
    }
    const double elapsed = newest.t - reference->t;
    if (elapsed < shortestHistory) return std::nullopt;
    // With 30 left and 120 more crawled over 60 seconds, the speed is 2 per second and the result
    // 15.
    const double speed = static_cast<double>(newest.crawled - reference->crawled) / elapsed;
    if (speed <= 0) return std::nullopt;
    return left / speed;
}

} // namespace talvix::CrawlEstimate
