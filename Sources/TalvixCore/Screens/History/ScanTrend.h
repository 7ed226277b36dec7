#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlState.h"
#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {

// One saved crawl reduced to the figures its project's history charts: HTML pages by their worst
// finding, indexable and broken pages, findings and the mean response time. Computed on demand
// (`CrawlTrends::trend`), never stored.
struct ScanTrend {
    std::string id;
    Date started;
    CrawlState state = CrawlState::ready;
    // Rendering was switched as it ran: its figures mix rendered and unrendered pages.
    bool partlyRendered = false;
    // The crawl's HTML pages (`CrawlFigures::isHTMLPage`); the next three add up to it.
    std::int64_t htmlPages = 0;
    // No finding, or notices only.
    std::int64_t cleanPages = 0;
    std::int64_t warningPages = 0;
    std::int64_t criticalPages = 0;
    // Rows of every kind and state stored as potentially indexable.
    std::int64_t indexable = 0;
    // Rows of every kind with status 400 or above, or in state "error".
    std::int64_t broken = 0;
    // Critical and warning findings (notices left out).
    std::int64_t issues = 0;
    std::int64_t critical = 0;
    // Seconds, over the rows that received a status; 0 without any.
    double averageResponse = 0;

    // The report's health rule over the three page counts; none without HTML pages.
    std::optional<std::int64_t> health() const;

    bool operator==(const ScanTrend&) const = default;
};

// One critical or warning finding type counted across several crawls.
struct IssueTrend {
    std::string type;
    // As stored in the first listed crawl that has the type.
    std::string severity;
    // Crawl id to its findings of the type; a crawl without any has no entry.
    std::map<std::string, std::int64_t> counts;

    // The count in `session`, 0 without an entry.
    std::int64_t count(const std::string& session) const;

    bool operator==(const IssueTrend&) const = default;
};

} // namespace talvix
