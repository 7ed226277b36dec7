#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/DiscoverySource.h"

namespace talvix {

// One address that a processed page offers to the crawl frontier, written in the page's save.
struct FrontierOffer {
    std::string url;
    // The page's depth + 1, the page's own depth for a redirect target, or -1.
    std::int64_t depth = 0;
    // The page on which the address was found.
    std::string parent;
    DiscoverySource source = DiscoverySource::link;
    // For a candidate with a query: the address without its query followed by "?". The offer is
    // dropped when the session already holds `maxVariants` addresses that begin with it.
    std::optional<std::string> variantPrefix;
    std::int64_t maxVariants = 100;

    bool operator==(const FrontierOffer&) const = default;
};

// What became of one offer.
enum class OfferOutcome {
    known,     // the address was already in the frontier (its depth may have been lowered)
    added,     // a new queued row: report it as discovered
    suppressed // dropped by the query-variant safeguard
};

} // namespace talvix
