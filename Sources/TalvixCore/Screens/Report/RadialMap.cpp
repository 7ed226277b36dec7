/*
 * Lays out the site tree in three passes: colours and legend by section size, leaf weights from
 * the last node to the first, then slices from the first node to the last, emitting dots on the
 * way. The passes rely on a parent having a lower index than its children and on the start page
 * being node 0. Thinning affects only which dots are emitted; every node still takes part in the
 * layout.
 */
#include "TalvixCore/Screens/Report/RadialMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace talvix {

RadialMap RadialMap::make(const SiteGraph& graph, const std::unordered_set<std::string>& critical)
{
    RadialMap map;
    const int n = graph.count();
    if (n < 2) return map;
    map.levels = std::max(graph.maxLevel(), 1);

    const auto& sections = graph.sections();
    std::vector<int> ranked(sections.size());
    std::iota(ranked.begin(), ranked.end(), 0);
    // A stable sort keeps sections of equal size in graph order, so the same graph gets the same
    // colours each time.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](int a, int b) { return sections[a].count > sections[b].count; });
    std::vector<InkColor> sectionColor(sections.size(), ReportInk::otherSections);
    std::size_t coloured = 0;
    for (std::size_t k = 0; k < ranked.size() && k < ReportInk::sections.size(); ++k) {
        const auto& section = sections[static_cast<std::size_t>(ranked[k])];
        // The ranking descends, so the first section with fewer than two nodes ends the colouring;
        // it and those after it share the neutral colour.
        if (section.count < 2) break;
        sectionColor[static_cast<std::size_t>(ranked[k])] = ReportInk::sections[coloured];
        // The legend counts HTML pages, as the cover does: the rest, with the start page, is
        // "Everything else", so that the legend adds up to the cover's figure.
        map.legend.push_back({graph.sectionLabel(ranked[k]), section.pages, ReportInk::sections[coloured]});
        ++coloured;
    }
    int rest = !graph.nodes().empty() && graph.nodes().front().page ? 1 : 0;
    for (std::size_t k = coloured; k < ranked.size(); ++k) rest += sections[static_cast<std::size_t>(ranked[k])].pages;
    if (rest > 0) map.legend.push_back({"Everything else", rest, ReportInk::otherSections});

    const auto& nodes = graph.nodes();
    const auto& children = graph.children();
    std::vector<double> weight(static_cast<std::size_t>(n), 0);
    // Going backwards, a node has received all its children's weights before it passes its own up.
    // One still at 0 is a leaf and counts as 1: a leaf beside a branch of three leaves gives their
    // parent 4.
    for (int i = n - 1; i >= 0; --i) {
        auto& own = weight[static_cast<std::size_t>(i)];
        if (own == 0) own = 1;
        if (nodes[static_cast<std::size_t>(i)].parent >= 0) weight[static_cast<std::size_t>(nodes[i].parent)] += own;
    }

    std::vector<double> start(static_cast<std::size_t>(n), 0);
    std::vector<double> slice(static_cast<std::size_t>(n), 0);
    start[0] = -std::numbers::pi / 2;
    slice[0] = 2 * std::numbers::pi;
    // Each node adds `step` to `sum`, and a dot is due whenever that reaches 1: 24,000 nodes give
    // 0.25, so every fourth is drawn.
    const double step = n <= 6000 ? 1.0 : 6000.0 / n;
    map.isSample = step < 1;
    double sum = 0;
    // Valid only once the node's parent has handed out its slices, which the ascending loop below
    // ensures.
    const auto centre = [&](int i, double& x, double& y) {
        const double theta = start[static_cast<std::size_t>(i)] + slice[static_cast<std::size_t>(i)] / 2;
        const double r = static_cast<double>(nodes[static_cast<std::size_t>(i)].level) / map.levels;
        x = r * std::cos(theta);
        y = r * std::sin(theta);
    };
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<std::size_t>(i);
        static const std::vector<int> none;
        const auto& kids = index < children.size() ? children[index] : none;
        if (!kids.empty()) {
            // Keeps children of one section side by side; the index breaks ties, so the order is
            // fully determined.
            const auto bySection = [&](int a, int b) {
                const int sa = nodes[static_cast<std::size_t>(a)].section;
                const int sb = nodes[static_cast<std::size_t>(b)].section;
                return sa != sb ? sa < sb : a < b;
            };
            // Children mostly arrive in order already; only the rest pay for a sort.
            order.assign(kids.begin(), kids.end());
            if (!std::is_sorted(order.begin(), order.end(), bySection)) std::sort(order.begin(), order.end(), bySection);
            double total = 0;
            for (const int child : order) total += weight[static_cast<std::size_t>(child)];
            double cursor = start[index];
            for (const int child : order) {
                const auto c = static_cast<std::size_t>(child);
                // The children divide the parent's slice exactly, so branches cannot overlap:
                // weights 1 and 3 under a full circle get a quarter and three quarters.
                slice[c] = total < 1 ? slice[index] * weight[c] : slice[index] * weight[c] / total;
                start[c] = cursor;
                cursor += slice[c];
            }
        }
        // The start page gets no dot, but this check must come after its children have received
        // their slices.
        if (i == 0) continue;
        sum += step;
        const auto& node = nodes[index];
        bool drawn = false;
        if (sum >= 1) {
            sum -= 1;
            drawn = true;
        } else if (!kids.empty() && step > 0.2) {
            drawn = true;
        }
        if (!drawn) continue;
        Dot dot;
        centre(i, dot.x, dot.y);
        if (node.parent > 0) centre(node.parent, dot.fromX, dot.fromY);
        dot.color = node.section >= 0 && static_cast<std::size_t>(node.section) < sectionColor.size()
                        ? sectionColor[static_cast<std::size_t>(node.section)]
                        : ReportInk::otherSections;
        // A page without children gets 2.6 and one with four gets 4.4; the size stops growing at
        // 7.6, from 31 children on.
        dot.size = std::min(0.9 * std::sqrt(static_cast<double>(kids.size())), 5.0) + 2.6;
        // Only drawn pages are looked up: the set holds whole addresses.
        dot.critical = critical.contains(node.url);
        dot.level = node.level;
        map.dots.push_back(dot);
    }
    return map;
}

} // namespace talvix
