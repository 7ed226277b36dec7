#include "TalvixCore/Insights/LinkInsights/FlowDiagram.h"

#include <algorithm>
#include <limits>

namespace talvix::flowdiagram {

const std::array<unsigned, 10> palette{0x6c72f5, 0x2bb6a0, 0xe58a3a, 0xc659a8, 0x4e9be6,
                                       0x8dbe3f, 0xd9534f, 0xe3b53b, 0x45c4d6, 0x8e95a3};

std::map<std::string, Span> spans(const std::vector<std::string>& names, const std::map<std::string, double>& shares,
                                  double usable, double gapBetween)
{
    std::map<std::string, Span> result;
    double y = 0;
    for (const auto& name : names) {
        const auto found = shares.find(name);
        const double height = (found == shares.end() ? 0 : found->second) * usable;
        if (height <= 0.15) continue;
        result[name] = {y, height};
        y += height + gapBetween;
    }
    return result;
}

std::map<std::string, double> labelPositions(const std::vector<std::string>& names,
                                             const std::map<std::string, Span>& spanned, double minGap, double bottom)
{
    std::map<std::string, double> result;
    std::vector<std::string> placed;
    double last = -std::numeric_limits<double>::infinity();
    for (const auto& name : names) {
        const auto found = spanned.find(name);
        if (found == spanned.end()) continue;
        const double centre = found->second.top + std::max(found->second.height, 2.0) / 2;
        const double position = centre <= last + minGap ? last + minGap : centre;
        result[name] = position;
        placed.push_back(name);
        last = position;
    }
    double limit = bottom;
    for (auto name = placed.rbegin(); name != placed.rend(); ++name) {
        double& position = result[*name];
        if (position <= limit) break;
        position = limit;
        limit -= minGap;
    }
    return result;
}

int colourSlot(const std::string& name, const AuthorityFlow& flow)
{
    if (name == AuthorityFlow::otherSections) return 9;
    int index = 0;
    for (const auto& section : flow.sections) {
        if (section.name == AuthorityFlow::otherSections) continue;
        if (section.name == name) return std::min(index, 8);
        ++index;
    }
    return 0;
}

Layout Layout::of(const AuthorityFlow& flow, double width, double height, bool printing)
{
    Layout layout;
    layout.width = width;
    layout.height = height;
    std::vector<std::string> names;
    for (const auto& section : flow.sections)
        names.push_back(section.name);
    for (const auto& item : flow.flows) {
        layout.outShares[item.from] += item.share;
        layout.inShares[item.to] += item.share;
    }
    const auto n = double(names.size());
    const double usable = names.empty() ? height : height - gap * (n - 1);
    layout.column = std::min(0.26 * width, 150.0);
    layout.x0 = layout.column + barWidth;
    layout.x1 = width - layout.column - barWidth;
    layout.xm = (layout.x0 + layout.x1) / 2;
    layout.left = spans(names, layout.outShares, usable, gap);
    layout.right = spans(names, layout.inShares, usable, gap);
    const double minGap = printing ? 20 : 30;
    // A label is two lines about its centre: the lowest keeps half a gap above the foot.
    layout.leftLabels = labelPositions(names, layout.left, minGap, height - minGap / 2);
    layout.rightLabels = labelPositions(names, layout.right, minGap, height - minGap / 2);

    const auto place = [&](const std::string& name) {
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? 0 : std::size_t(found - names.begin());
    };
    std::vector<const AuthorityFlow::Flow*> ordered;
    for (const auto& item : flow.flows)
        ordered.push_back(&item);
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto* a, const auto* b) {
        return std::pair(place(a->from), place(a->to)) < std::pair(place(b->from), place(b->to));
    });
    std::map<std::string, double> leftCursor, rightCursor;
    for (const auto& [name, span] : layout.left)
        leftCursor[name] = span.top;
    for (const auto& [name, span] : layout.right)
        rightCursor[name] = span.top;
    for (const auto* item : ordered) {
        const double thickness = item->share * usable;
        const auto from = leftCursor.find(item->from);
        const auto to = rightCursor.find(item->to);
        if (thickness <= 0.15 || from == leftCursor.end() || to == rightCursor.end()) continue;
        layout.bands.push_back({item->from, item->to, from->second, to->second, thickness});
        from->second += thickness;
        to->second += thickness;
    }
    return layout;
}

bool active(const Band& band, const std::optional<std::string>& hover)
{
    return !hover || band.from == *hover || band.to == *hover;
}

} // namespace talvix::flowdiagram
