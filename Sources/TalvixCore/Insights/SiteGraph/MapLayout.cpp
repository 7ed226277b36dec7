#include "TalvixCore/Insights/SiteGraph/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvix {
namespace {

constexpr double branchGap = 0.8;
constexpr double ringCompression = 0.8;
constexpr double ellipseRadius = 0.62;
constexpr double ellipseSquash = 0.9;
constexpr double singleClusterY = 0.31;
constexpr double largestCluster = 0.27;
constexpr double goldenAngle = 2.399963;
constexpr double spiralSquash = 0.92;
// The least distance (unit coordinates) between neighbours on one ring: a lit dot's ring and a
// half at the full window's size, still two rings apart on the small maps. An inner ring is short, and two leaves two shares apart on it would
// otherwise share one spot.
constexpr double ringSpacing = 0.06;
// How far (unit coordinates) a page keeps from the horizontal where the ring labels sit.
constexpr double labelClearance = 0.05;

// Moves the angles of the pages on one ring apart to at least `gap`, each as little as it can:
// the least-squares shift that keeps their order (pool adjacent violators over the angles less
// their place times the gap), held inside [low, high].
void spreadRing(std::vector<std::pair<double, int>>& ring, double gap, double low, double high)
{
    const std::size_t n = ring.size();
    if (n < 2) return;
    // A ring crowded beyond the spacing keeps its shape: its pages are kept apart by most of their
    // even share at most, where a full share would even them out round the circle.
    gap = std::min(gap, 0.8 * (high - low) / static_cast<double>(n));
    struct Block {
        double sum;
        std::size_t count;
    };
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < n; ++i) {
        blocks.push_back({ring[i].first - static_cast<double>(i) * gap, 1});
        while (blocks.size() > 1) {
            const Block& last = blocks.back();
            const Block& before = blocks[blocks.size() - 2];
            if (before.sum / static_cast<double>(before.count) <= last.sum / static_cast<double>(last.count)) break;
            const Block merged{before.sum + last.sum, before.count + last.count};
            blocks.pop_back();
            blocks.back() = merged;
        }
    }
    const double lowest = low;
    const double highest = high - static_cast<double>(n - 1) * gap;
    std::size_t i = 0;
    for (const Block& block : blocks) {
        const double base = std::clamp(block.sum / static_cast<double>(block.count), lowest, highest);
        for (std::size_t k = 0; k < block.count; ++k, ++i)
            ring[i].first = base + static_cast<double>(i) * gap;
    }
}

void rings(const SiteGraph& graph, MapLayout& layout)
{
    const auto& children = graph.children();
    const std::size_t count = children.size();
    std::vector<double> share(count, 0);
    double counter = 0;
    // An explicit stack: a very deep chain of pages cannot exhaust the call stack. Each entry is
    // a node and how many of its children were visited.
    std::vector<std::pair<int, std::size_t>> stack;
    // The leaves in the order they take the circle.
    std::vector<int> leaves;
    const std::vector<int> top = graph.branches();
    for (std::size_t branch = 0; branch < top.size(); ++branch) {
        if (branch > 0) counter += branchGap;
        stack.emplace_back(top[branch], 0);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            const auto& kids = children[static_cast<std::size_t>(node)];
            if (kids.empty()) {
                share[static_cast<std::size_t>(node)] = counter;
                counter += 1;
                leaves.push_back(node);
                stack.pop_back();
            } else if (next < kids.size()) {
                const int child = kids[next++];
                stack.emplace_back(child, 0);
            } else {
                double sum = 0;
                for (const int kid : kids)
                    sum += share[static_cast<std::size_t>(kid)];
                share[static_cast<std::size_t>(node)] = sum / static_cast<double>(kids.size());
                stack.pop_back();
            }
        }
    }
    // The page the start landed on opens no branch of its own: it sits amid the branches below it.
    if (const auto landing = graph.landing(); landing && !children[static_cast<std::size_t>(*landing)].empty()) {
        double sum = 0;
        for (const int kid : children[static_cast<std::size_t>(*landing)])
            sum += share[static_cast<std::size_t>(kid)];
        share[static_cast<std::size_t>(*landing)] = sum / static_cast<double>(children[static_cast<std::size_t>(*landing)].size());
    }
    const double total = std::max(counter, 1.0);
    const double sweep = 2 * std::numbers::pi - MapLayout::labelGap;
    const auto& nodes = graph.nodes();
    std::vector<double> ringOf(static_cast<std::size_t>(layout.levels) + 1);
    for (std::size_t level = 0; level < ringOf.size(); ++level)
        ringOf[level] = MapLayout::ringRadius(static_cast<double>(level), layout.levels);
    std::vector<double> angle(count, 0);
    std::vector<std::vector<std::pair<double, int>>> onRing(ringOf.size());
    for (std::size_t i = 1; i < count; ++i) {
        angle[i] = (share[i] + 0.5) / total * sweep + MapLayout::labelGap / 2;
        onRing[static_cast<std::size_t>(nodes[i].level)].emplace_back(angle[i], static_cast<int>(i));
    }
    for (std::size_t level = 1; level < onRing.size(); ++level) {
        auto& ring = onRing[level];
        std::stable_sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The angle whose chord on this ring is the spacing.
        const double gap = 2 * std::asin(std::min(ringSpacing / (2 * ringOf[level]), 1.0));
        // The ring labels' plates lie on the horizontal right of the centre: on an inner ring the
        // label gap alone would leave its first and last pages under them.
        const double clear =
            std::max(MapLayout::labelGap / 2, std::asin(std::min(labelClearance / ringOf[level], 1.0)));
        spreadRing(ring, gap, clear, 2 * std::numbers::pi - clear);
        for (const auto& [at, node] : ring)
            angle[static_cast<std::size_t>(node)] = at;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const double radius = ringOf[static_cast<std::size_t>(nodes[i].level)];
        layout.x[i] = std::cos(angle[i]) * radius;
        layout.y[i] = std::sin(angle[i]) * radius;
    }
    // A section's territory is where its own pages lie along the rim: a run of consecutive leaves
    // of that section. A branch is not one: a contents page found on the start gathers every
    // section it lists, and its one page would name all of them.
    auto& runs = layout.territories;
    for (const int leaf : leaves) {
        const int section = nodes[static_cast<std::size_t>(leaf)].section;
        const double at = angle[static_cast<std::size_t>(leaf)];
        if (!runs.empty() && runs.back().section == section) runs.back().end = at;
        else runs.push_back({section, at, at});
    }
}

void constellation(const SiteGraph& graph, int limit, MapLayout& layout)
{
    const auto slots = graph.paletteSlots(limit);
    const int clusterCount = slots.empty() ? 1 : *std::max_element(slots.begin(), slots.end()) + 1;
    std::vector<int> size(static_cast<std::size_t>(clusterCount), 0);
    const auto& nodes = graph.nodes();
    std::vector<int> cluster(nodes.size(), 0), rank(nodes.size(), 0);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const int section = nodes[i].section;
        const int slot = section >= 0 && section < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(section)]
                                                                                  : limit;
        cluster[i] = std::min(slot, clusterCount - 1);
        rank[i] = size[static_cast<std::size_t>(cluster[i])]++;
    }
    std::vector<int> occupied;
    for (int slot = 0; slot < clusterCount; ++slot) {
        if (size[static_cast<std::size_t>(slot)] > 0) occupied.push_back(slot);
    }
    const int largest = size.empty() ? 0 : *std::max_element(size.begin(), size.end());
    const double scale = largestCluster / std::sqrt(std::max(largest, 1));
    const std::size_t m = occupied.size();
    std::vector<double> centreX(static_cast<std::size_t>(clusterCount), 0), centreY(static_cast<std::size_t>(clusterCount), 0);
    for (std::size_t j = 0; j < m; ++j) {
        const int slot = occupied[j];
        double cx = 0, cy = singleClusterY;
        if (m > 1) {
            const double theta = 2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(m) - std::numbers::pi / 2;
            cx = ellipseRadius * std::cos(theta);
            cy = ellipseRadius * ellipseSquash * std::sin(theta);
        }
        centreX[static_cast<std::size_t>(slot)] = cx;
        centreY[static_cast<std::size_t>(slot)] = cy;
        int section = -1;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (slots[s] == slot) {
                section = static_cast<int>(s);
                break;
            }
        }
        const int clusterSize = size[static_cast<std::size_t>(slot)];
        layout.clusters.push_back({section, cx, cy, std::sqrt(clusterSize) * scale, clusterSize, slot == limit});
    }
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const auto at = static_cast<std::size_t>(cluster[i]);
        const double a = rank[i] * goldenAngle;
        const double d = std::sqrt(rank[i] + 0.5) * scale;
        layout.x[i] = centreX[at] + std::cos(a) * d;
        layout.y[i] = centreY[at] + std::sin(a) * d * spiralSquash;
    }
}

} // namespace

double MapLayout::ringRadius(double level, double levels)
{
    if (levels <= 5) return level / std::max(levels, 1.0);
    return (1 - std::pow(ringCompression, level)) / (1 - std::pow(ringCompression, levels));
}

MapLayout MapLayout::compute(const SiteGraph& graph, MapStyle style, int clusterLimit)
{
    MapLayout layout = empty(style);
    if (graph.isEmpty()) return layout;
    layout.x.assign(static_cast<std::size_t>(graph.count()), 0);
    layout.y.assign(static_cast<std::size_t>(graph.count()), 0);
    layout.levels = std::max(graph.maxLevel(), 1);
    if (style == MapStyle::rings) {
        rings(graph, layout);
    } else {
        constellation(graph, clusterLimit, layout);
    }
    return layout;
}

} // namespace talvix
