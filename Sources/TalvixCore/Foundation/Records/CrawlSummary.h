#pragma once

#include <cstdint>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// A crawl's counts, response-time figures and distributions, as the store's summary query gives
// them. "Rows" are the crawl's rows in the pages table, one per known URL; the counts are
// independent of each other. The default value stands for a crawl not summarised yet.
struct CrawlSummary {
    std::int64_t discovered = 0; // all rows
    std::int64_t crawled = 0;    // "done" or "error"
    std::int64_t queued = 0;
    std::int64_t fetching = 0;
    std::int64_t failed = 0; // status 400 or more, or "error"
    std::int64_t blocked = 0;
    std::int64_t successful = 0; // status 200 to 299
    std::int64_t redirects = 0;  // "Redirect" issues
    std::int64_t indexable = 0;  // saved as potentially indexable
    std::int64_t critical = 0;   // issues of severity "critical"
    std::int64_t warnings = 0;   // issues of severity "warning"
    std::int64_t maxDepth = 0;
    // Mean response time in seconds over the rows with a status above 0, and the median response
    // of those measured (`CrawlFigures::percentile`).
    double average = 0;
    double median = 0;
    // Rows per status class ("2xx", or the state text for status 0), ordered by label.
    std::vector<Distribution> statuses;
    // Rows with a response per response-time band; only bands with pages appear.
    std::vector<Distribution> times;
    // Rows per depth ("Sitemap only" for a negative depth), ordered by depth.
    std::vector<Distribution> depths;

    bool operator==(const CrawlSummary&) const = default;
};

} // namespace talvix
