#pragma once

#include <vector>

#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

// Target positions of a tree's pages in unit coordinates: the centre at (0, 0), the outermost
// ring at radius 1, x to the right and y downward. Rings: a radial tree where every leaf gets an
// equal share of the circle and each top-level branch one wedge. Constellation:
// one round cluster per major section on an ellipse, the pages of a cluster on a sunflower
// spiral. A pure function of the tree, the style and the cluster limit, linear in the pages.
struct MapLayout {
    // The angular range of one run of consecutive leaves of a section along the rim (rings
    // only): where the section's pages lie, whichever branch they hang in.
    struct Territory {
        int section = -1;
        double start = 0;
        double end = 0;
        bool operator==(const Territory&) const = default;
    };
    // One cluster of the constellation.
    struct Cluster {
        // The lowest section index with this cluster's colour slot; −1 when none has it.
        int section = -1;
        double x = 0;
        double y = 0;
        double radius = 0;
        int count = 0;
        bool isOther = false;
        bool operator==(const Cluster&) const = default;
    };

    // The gap (radians) left free around angle 0 in the rings style, where the ring labels sit.
    static constexpr double labelGap = 0.16;

    MapStyle style = MapStyle::rings;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<Territory> territories;
    std::vector<Cluster> clusters;
    int levels = 1;

    // The empty layout of a style.
    static MapLayout empty(MapStyle style)
    {
        MapLayout layout;
        layout.style = style;
        return layout;
    }
    static MapLayout compute(const SiteGraph& graph, MapStyle style, int clusterLimit);
    // The radius of ring `level` among `levels` rings: evenly spaced below 6 rings, inner rings
    // wider apart from 6 on. Takes the eased (fractional) ring count of the web too.
    static double ringRadius(double level, double levels);

    bool operator==(const MapLayout&) const = default;
};

} // namespace talvix
