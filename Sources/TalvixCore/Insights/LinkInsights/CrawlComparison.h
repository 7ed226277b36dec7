#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// What changed between an earlier and a later stored crawl of one site: both crawls' report
// figures, the pages per finding type, the addresses crawled in only one of them or answering
// with another status, and the findings that came or went. A crawled address is a page row in
// state "done" or "error"; a finding is one row of the issue table (address and type).
struct CrawlComparison {
    struct IssueChange {
        std::string type;
        // As stored in the earlier crawl ("critical", "warning", "info"), or in the later one for a
        // type found only there.
        std::string severity;
        std::int64_t before = 0;
        std::int64_t after = 0;

        const std::string& id() const { return type; }
        std::int64_t delta() const { return after - before; }
        bool operator==(const IssueChange&) const = default;
    };

    struct PageChange {
        std::string url;
        std::int64_t before = 0;
        std::int64_t after = 0;

        const std::string& id() const { return url; }
        bool operator==(const PageChange&) const = default;
    };

    CrawlReport before;
    CrawlReport after;
    // Every type of either crawl: by severity rank, then the larger change, then by type.
    std::vector<IssueChange> issues;
    // Crawled only in the later crawl, by address, at most the limit.
    std::vector<std::string> added;
    // Crawled only in the earlier crawl, by address, at most the limit.
    std::vector<std::string> removed;
    // Crawled in both with different status codes: by the later status, highest first, then by
    // address, at most the limit.
    std::vector<PageChange> statusChanged;
    std::int64_t addedCount = 0;
    std::int64_t removedCount = 0;
    std::int64_t statusChangedCount = 0;
    // Critical and warning findings of the later crawl whose address and type the earlier lacked.
    std::int64_t newFindings = 0;
    // Critical and warning findings of the earlier crawl gone from the later one, on pages it
    // crawled again.
    std::int64_t fixedFindings = 0;

    bool operator==(const CrawlComparison&) const = default;
};

} // namespace talvix
