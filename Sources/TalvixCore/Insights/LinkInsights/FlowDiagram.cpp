#include "TalvixCore/Insights/LinkInsights/FlowDiagram.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace talvix::flowdiagram {

const std::array<unsigned, 10> palette{0x6c72f5, 0x2bb6a0, 0xe58a3a, 0xc659a8, 0x4e9be6,
                                       0x8dbe3f, 0xd9534f, 0xe3b53b, 0x45c4d6, 0x8e95a3};

std::map<std::string, Span> spans(const std::vector<std::string>& names, const std::map<std::string, double>& shares,
                                  double usable, double gapBetween, double labelGap)
{
    std::map<std::string, Span> result;
    double y = 0;
    std::optional<double> centreBefore;
    for (const auto& name : names) {
        const auto found = shares.find(name);
        const double height = (found == shares.end() ? 0 : found->second) * usable;
        if (height <= 0.15) continue;
        const double drawn = std::max(height, 2.0);
        if (centreBefore) y = std::max(y, *centreBefore + labelGap - drawn / 2);
        result[name] = {y, height};
        centreBefore = y + drawn / 2;
        y += height + gapBetween;
    }
    return result;
}

std::map<std::string, double> labelPositions(const std::vector<std::string>& names,
                                             const std::map<std::string, Span>& spanned, double minGap,
                                             std::optional<double> lowest)
{
    // Each label wants the centre of its bar. Labels that would come closer than the gap are
    // placed as one run, `minGap` apart, centred on what its labels want (the least total
    // movement), so that a crowd of thin bars spreads its labels above and below them rather than
    // pushing every later label down, each further from its bar than the one before. A run stays
    // below the first label's wish (or half a gap from the top) and, with `lowest`, above it.
    std::vector<const std::string*> placed;
    std::vector<double> wanted;
    for (const auto& name : names) {
        const auto found = spanned.find(name);
        if (found == spanned.end()) continue;
        placed.push_back(&name);
        wanted.push_back(found->second.top + std::max(found->second.height, 2.0) / 2);
    }
    std::map<std::string, double> result;
    if (placed.empty()) return result;
    const double highest = std::min(minGap / 2, wanted.front());
    struct Run {
        std::size_t first = 0, count = 0;
        double sum = 0; // of each label's wish less its place in the run × the gap
        double start = 0;
    };
    const auto settle = [&](Run& run) {
        double start = run.sum / static_cast<double>(run.count);
        if (lowest) start = std::min(start, *lowest - minGap * static_cast<double>(run.count - 1));
        run.start = std::max(start, highest);
    };
    std::vector<Run> runs;
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        Run run{index, 1, wanted[index], 0};
        settle(run);
        while (!runs.empty() &&
               runs.back().start + minGap * static_cast<double>(runs.back().count) > run.start) {
            Run& before = runs.back();
            for (std::size_t k = 0; k < run.count; ++k)
                before.sum += wanted[run.first + k] - minGap * static_cast<double>(before.count + k);
            before.count += run.count;
            settle(before);
            run = before;
            runs.pop_back();
        }
        runs.push_back(run);
    }
    for (const auto& run : runs)
        for (std::size_t k = 0; k < run.count; ++k)
            result[*placed[run.first + k]] = run.start + minGap * static_cast<double>(k);
    return result;
}

std::optional<double> leaderEnd(const Span& span, double label)
{
    const double bottom = span.top + std::max(span.height, 2.0);
    if (label >= span.top && label <= bottom) return std::nullopt;
    return std::clamp(label, span.top, bottom);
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

Layout Layout::of(const AuthorityFlow& flow, double width, double height, double minGap)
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
    const double whole = names.empty() ? height : height - gap * (n - 1);
    layout.column = std::min(0.26 * width, 150.0);
    layout.x0 = layout.column + barWidth;
    layout.x1 = width - layout.column - barWidth;
    layout.xm = (layout.x0 + layout.x1) / 2;

    // A label reads as its bar's only when it stands beside it. Thin bars stacked tight leave no
    // room for that, so the bars open up to a label's height apart and every bar and band shrinks
    // by one factor until both columns fit the drawing again: the shares stay in proportion. Only
    // when that would leave the bars a small part of the drawing do they keep their tight stack,
    // with the labels spread around them and tied to them by leaders.
    const auto fits = [&](double usable) {
        for (const auto* shares : {&layout.outShares, &layout.inShares}) {
            const auto column = spans(names, *shares, usable, gap, minGap);
            for (const auto& [name, span] : column)
                if (span.top + std::max(span.height, 2.0) > height + 1e-9) return false;
        }
        return true;
    };
    double usable = whole;
    bool spaced = true;
    if (!fits(whole)) {
        double low = 0, high = whole;
        for (int step = 0; step < 40; ++step) {
            const double middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        spaced = low >= whole / 4;
        usable = spaced ? low : whole;
    }
    layout.usable = usable;
    const double labelGap = spaced ? minGap : 0;
    layout.left = spans(names, layout.outShares, usable, gap, labelGap);
    layout.right = spans(names, layout.inShares, usable, gap, labelGap);
    const auto lowest = spaced ? std::nullopt : std::optional<double>(height - minGap / 2);
    layout.leftLabels = labelPositions(names, layout.left, minGap, lowest);
    layout.rightLabels = labelPositions(names, layout.right, minGap, lowest);
    for (const auto& [labels, spanned, leaders] :
         {std::tuple{&layout.leftLabels, &layout.left, &layout.leftLeaders},
          std::tuple{&layout.rightLabels, &layout.right, &layout.rightLeaders}}) {
        for (const auto& [name, centre] : *labels)
            if (const auto end = leaderEnd(spanned->at(name), centre)) (*leaders)[name] = *end;
    }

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
