#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// One page of a flat link graph.
struct GraphNode {
    // The page's address; the node's identity.
    std::string url;
    // Negative for an address known only from a sitemap.
    int depth = 0;
    std::string state;
    int status = 0;
    std::int64_t issues = 0;
    // Distinct pages linking to it with a link of kind "link".
    std::int64_t inbound = 0;
    // When the page's request started, in Unix seconds (pages.fetch_started); 0 if never requested.
    double requestStarted = 0;
    // Seconds (pages.duration).
    double responseTime = 0;
    // The page record's label for its content type.
    std::string resourceType = "Unknown";

    const std::string& id() const { return url; }
    bool operator==(const GraphNode&) const = default;
};

} // namespace talvix
