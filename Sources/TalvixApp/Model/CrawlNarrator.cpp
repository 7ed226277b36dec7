/*
 * Gives the base narrator its silent defaults: both methods ignore their arguments and keep no
 * state, so a plain instance can be called at any time and simply yields no notes.
 */
#include "TalvixApp/Model/CrawlNarrator.h"

namespace talvix {

std::vector<SpiderNote> CrawlNarrator::hear(const MetricSample&, const std::optional<MetricSample>&,
                                            const CrawlSettings&, const std::string&, std::optional<double>)
{
    return {};
}

std::optional<SpiderNote> CrawlNarrator::notice(double, const CrawlSummary&, const std::map<int, std::int64_t>&,
                                                const std::vector<IssueGroup>&, const std::optional<MetricSample>&,
                                                const CrawlSession&, const std::string&)
{
    return std::nullopt;
}

} // namespace talvix
