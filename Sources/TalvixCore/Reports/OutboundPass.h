#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TalvixCore/Reports/OutboundReport.h"

namespace talvix {

// What one part of the scan over the crawl's external link rows accumulates.
struct OutboundPass {
    struct DomainTally {
        OutboundReport::Domain domain;
        std::unordered_set<std::string> pages;
        std::unordered_set<std::string> urls;
        std::map<std::string, std::int64_t> anchors;
    };
    struct PageTally {
        std::int64_t links = 0;
        std::unordered_set<std::string> hosts;
    };

    OutboundPass() = default;
    explicit OutboundPass(std::optional<std::string> ownSite) : ownSite(std::move(ownSite)) {}

    std::optional<std::string> ownSite;
    std::int64_t rows = 0;
    std::unordered_map<std::string, DomainTally> domains;
    std::unordered_map<std::string, PageTally> pages;
    std::unordered_set<std::string> targets;

    // One row: source, target, anchor, rel, check status (-1 when not checked), any further columns.
    void count(const std::vector<std::string>& row);
    void merge(OutboundPass& part);

    // The report; `htmlPages` is the crawl's count of fetched HTML pages.
    OutboundReport finish(std::int64_t htmlPages);

    // The external link rows with their check status: source, target, anchor, rel, status.
    static const std::string& query();
};

} // namespace talvix
