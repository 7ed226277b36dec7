/*
 * Derives the figures from the records passed in and keeps nothing, so the same records give the
 * same number.
 */
#include "TalvixApp/Model/CrawlFigures.h"

namespace talvix::CrawlFigures {

std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary)
{
    return latest ? latest->crawled : summary.crawled;
}

std::int64_t issues(const CrawlSummary& summary)
{
    return summary.critical + summary.warnings;
}

} // namespace talvix::CrawlFigures
