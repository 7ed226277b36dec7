/*
 * Derives request rates from the crawl settings: a ceiling for the adaptive controller and the
 * pace in force at the moment.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlRates.h"

#include <algorithm>

namespace talvix {

double crawlCeiling(const CrawlSettings& settings, std::optional<std::string_view> host)
{
    return settings.rateLimit(host).value_or(unboundedRate);
}

std::optional<double> crawlAllowance(const CrawlSettings& settings, std::optional<std::string_view> host,
                                     std::optional<double> controllerRate)
{
    if (settings.autoSpeed && controllerRate) return controllerRate;
    const double delay = settings.delayMilliseconds / 1000.0;
    // The slower of the two wins: a 500 ms delay with a rate of 4 gives max(0.5, 0.25) seconds, so
    // 2 requests per second.
    if (const auto rate = settings.rateLimit(host)) return 1.0 / std::max(delay, 1.0 / *rate);
    if (delay > 0) return 1.0 / delay;
    return std::nullopt;
}

} // namespace talvix
