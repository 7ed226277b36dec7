#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Reports/OutboundReport.h"

namespace talvix {

// What one part of the scan over the crawl's external link rows accumulates. Rows name their
// source and target by key: the address ids of the store's scan, or the addresses themselves.
// Links are tallied by target and by (source, target); each distinct target is resolved and
// parsed once when the report is finished, since a crawl holds far fewer targets than links.
struct OutboundPass {
    struct TargetTally {
        OutboundReport::Domain kinds; // the rel, security and check counts, and `links`
        std::map<std::string, std::int64_t> anchors;
    };

    OutboundPass() = default;
    explicit OutboundPass(std::optional<std::string> ownSite) : ownSite(std::move(ownSite)) {}

    std::optional<std::string> ownSite;
    std::int64_t rows = 0;
    std::unordered_map<std::string, TargetTally> targets;
    // Links per target of each source.
    std::unordered_map<std::string, std::unordered_map<std::string, std::int64_t>> sources;

    // One row: source, target, anchor, rel, check status (-1 when not checked), any further columns.
    void count(const std::vector<std::string>& row);
    void merge(OutboundPass& part);

    // The addresses of `keys`, in their order ("" for a key without one).
    using Resolve = std::function<std::vector<std::string>(const std::vector<std::string>& keys)>;
    // The report; `htmlPages` is the crawl's count of fetched HTML pages. Without `resolve` the
    // keys are the addresses.
    OutboundReport finish(std::int64_t htmlPages, const Resolve& resolve = {});

    // The external link rows with their check status: source, target, anchor, rel, status.
    static const std::string& query();
};

} // namespace talvix
