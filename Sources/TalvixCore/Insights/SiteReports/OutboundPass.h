#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/OutboundReport.h"

namespace talvix {

// What one part of the scan over the crawl's external link rows accumulates. Rows name their
// source and target by address id. Each part only keeps its links as small flat records, so
// parts merge by appending; the report is tallied once, when it is finished, where each distinct
// target is resolved and parsed once, since a crawl holds far fewer targets than links.
struct OutboundPass {
    // One link row, reduced to what the report counts.
    struct Link {
        std::int64_t source = 0;
        std::int64_t target = 0;
        std::string anchor; // without surrounding white space
        std::uint8_t kinds = 0; // `Kind` bits
    };
    enum Kind : std::uint8_t {
        follow = 1,
        nofollow = 2,
        nofollowOnly = 4,
        sponsored = 8,
        ugc = 16,
        checked = 32,
        broken = 64,
    };

    OutboundPass() = default;
    explicit OutboundPass(std::optional<std::string> ownSite) : ownSite(std::move(ownSite)) {}

    std::optional<std::string> ownSite;
    std::vector<Link> links;

    // One row: source id, target id, anchor, rel, check status (-1 when not checked), any
    // further columns.
    void count(const std::vector<std::string>& row);
    void merge(OutboundPass& part);

    // The addresses of `ids` (distinct, ascending), in their order ("" for an id without one).
    using Resolve = std::function<std::vector<std::string>(const std::vector<std::int64_t>& ids)>;
    // The report; `htmlPages` is the crawl's count of fetched HTML pages.
    OutboundReport finish(std::int64_t htmlPages, const Resolve& resolve);

    // The external link rows with their check status: source, target, anchor, rel, status.
    static const std::string& query();
};

} // namespace talvix
