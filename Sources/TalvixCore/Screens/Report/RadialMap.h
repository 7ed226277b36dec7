#pragma once

#include <unordered_set>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"
#include "TalvixCore/Screens/Report/ReportInk.h"

namespace talvix {

// The report's radial picture of the site tree: the start page at the centre, every other page
// on the ring of its click depth, each branch owning a slice in proportion to its leaves, large
// sites thinned to an even sample of about 6,000 dots. Positions are in unit-circle space
// (the outermost ring has radius 1); angles start straight up and run clockwise on a page.
struct RadialMap {
    struct Dot {
        double x = 0;
        double y = 0;
        // The parent's centre, (0, 0) under the start page.
        double fromX = 0;
        double fromY = 0;
        InkColor color;
        double size = 0;
        bool critical = false;
        int level = 0;
        bool operator==(const Dot&) const = default;
    };
    struct LegendEntry {
        std::string name;
        int count = 0; // HTML pages
        InkColor color;
        bool operator==(const LegendEntry&) const = default;
    };

    std::vector<Dot> dots;
    int levels = 0;
    bool isSample = false;
    std::vector<LegendEntry> legend;

    bool operator==(const RadialMap&) const = default;

    // Pure; an empty or one-page tree gives the empty map. `critical` is matched by exact text.
    static RadialMap make(const SiteGraph& graph, const std::unordered_set<std::string>& critical);
};

} // namespace talvix
