#pragma once

#include <string>

namespace talvix {

// One link between two pages of a flat link graph.
struct GraphEdge {
    std::string source;
    std::string target;
    // A page link kind ("link", "image", "canonical", ...).
    std::string kind = "link";

    bool operator==(const GraphEdge&) const = default;
};

} // namespace talvix
