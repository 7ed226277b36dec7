#pragma once

#include <vector>

#include "TalvixCore/Foundation/Records/GraphEdge.h"
#include "TalvixCore/Foundation/Records/GraphNode.h"

namespace talvix {

// A flat link graph of a crawl or of one page's neighbourhood, built by the store's queries.
struct GraphSnapshot {
    std::vector<GraphNode> nodes;
    std::vector<GraphEdge> edges;

    bool operator==(const GraphSnapshot&) const = default;
};

} // namespace talvix
