/*
 * Computes the numbers, shapes and words of the three-stage funnel. `Side::of` condenses one
 * site's strategy into plain arrays, which the text functions read, with a null pointer meaning no
 * second site. `fills` scales shares to the largest one, and `labelPlace` combines that fill with
 * `barSpan` and `labelOnBand`. Bands and hover texts share `stageShare`, so they show the same
 * rounded percentage. Indexes are not checked: bands take 0 to 2, onward notes 0 or 1.
 */
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

namespace talvix::funnelfigures {

namespace {

using strategyformat::counted;
using strategyformat::percent;

// A stage's share of the funnel as a whole number: the three are read together, so they add up
// to 100, and a stage with pages that rounds to nothing still reads "<1%".
std::int64_t stagePercent(const Side& side, std::size_t stage)
{
    // Rounded one by one, three equal counts would give 33 each and 99 in all, so the counts go in
    // together.
    const auto shares = sharePercents({side.counts.begin(), side.counts.end()});
    return shares[stage].value_or(0);
}

std::string stageShare(const Side& side, std::size_t stage)
{
    const auto whole = stagePercent(side, stage);
    if (whole == 0 && side.counts[stage] > 0) return "<1%";
    return std::to_string(whole) + "%";
}

} // namespace

Side Side::of(const ContentStrategy& strategy)
{
    Side side;
    for (std::size_t i = 0; i < stages::funnel.size(); ++i) {
        side.shares[i] = strategy.share(stages::funnel[i]);
        side.counts[i] = static_cast<std::int64_t>(strategy.pagesIn(stages::funnel[i]).size());
    }
    // Stops before the last stage, which has no later stage to lead on to.
    for (std::size_t i = 0; i < side.onward.size(); ++i) {
        const auto leading = strategy.leadingOn(stages::funnel[i]);
        // Left empty without pages, which keeps "no pages" apart from a real 0% in `onwardNote`.
        if (leading.of > 0) side.onward[i] = static_cast<double>(leading.count) / static_cast<double>(leading.of);
    }
    return side;
}

std::vector<double> fills(const std::vector<double>& shares)
{
    if (shares.empty()) return {};
    const double largest = *std::max_element(shares.begin(), shares.end());
    std::vector<double> result;
    result.reserve(shares.size());
    // Shares of 0.5, 0.3 and 0.01 become 1, 0.6 and 0.06; without the floor the last would be 0.02
    // and hardly show.
    for (const double share : shares)
        result.push_back(share > 0 && largest > 0 ? std::max(share / largest, 0.06) : 0.0);
    return result;
}

std::vector<double> fills(const std::array<double, 3>& shares)
{
    return fills(std::vector<double>(shares.begin(), shares.end()));
}

std::vector<Knot> knots(const std::vector<double>& widths, double progress, double top, double width,
                        double height)
{
    if (widths.empty()) return {};
    // Moves in a straight line from 0.5 to the width itself: 0.9 at progress 0.5 gives 0.7.
    const auto grown = [&](double w) { return 0.5 + (w - 0.5) * progress; };
    const double n = static_cast<double>(widths.size());
    std::vector<Knot> result;
    result.reserve(widths.size() + 2);
    // The top edge is 6% wider than the first band but never wider than the box: 0.9 gives 0.954,
    // and 1.0 stays 1.0. The closing 0.5 halves the width, as a knot holds one side only.
    result.push_back({top, width * std::min(grown(widths.front()) * 1.06, 1.0) * 0.5});
    for (std::size_t i = 0; i < widths.size(); ++i)
        result.push_back({top + (static_cast<double>(i) + 0.5) * height / n, grown(widths[i]) * width * 0.5});
    // The spout narrows to 80% of the last band, so 0.44 ends at 0.352 of the box, or 0.176 to a
    // side.
    result.push_back({top + height, width * grown(widths.back()) * 0.8 * 0.5});
    return result;
}

double bandHeight(double height, double gap)
{
    return (height - 2 * gap) / 3;
}

double bandTop(int index, double height, double gap)
{
    // With a height of 320 and gaps of 10, bands are 100 high and start at 0, 110 and 220, so the
    // last ends exactly at 320.
    return index * (bandHeight(height, gap) + gap);
}

double noteColumn(double width, bool compact)
{
    return compact ? 0 : std::min(width * 0.34, 190.0);
}

std::optional<std::string> bandFigures(int index, const Side& you, const Side* rival, bool compact,
                                       const NumberStyle& numbers)
{
    const std::size_t i = static_cast<std::size_t>(index);
    if (compact) {
        if (rival) return std::nullopt;
        return stageShare(you, i);
    }
    if (rival) return stageShare(you, i) + " \u00B7 them " + stageShare(*rival, i);
    return stageShare(you, i) + " \u00B7 " + counted(you.counts[i], "page", numbers);
}

bool labelOnBand(int index, const Side& you)
{
    if (index == 0) return false;
    // Tests the fill relative to the largest stage, not the raw share: with shares of 0.6, 0.2 and
    // 0.2 the later bands fill 0.33 and pass.
    return fills(you.shares)[static_cast<std::size_t>(index)] > 0.3;
}

Span barSpan(int index, double fill, double left, double width)
{
    // Half a fill of band 1 in a cell 400 wide gives 0.5 × 0.66 × 400 = 132, starting 134 from the
    // cell's left. A negative fill counts as none.
    const double bar = std::max(0.0, fill) * templateWidths[static_cast<std::size_t>(index)] * width;
    return {left + (width - bar) / 2, bar};
}

LabelPlace labelPlace(int index, const Side& you, double left, double width, double labelWidth)
{
    // What a label keeps clear of the bar's edges, on it or beside it.
    constexpr double room = 10;
    const auto fill = fills(you.shares)[static_cast<std::size_t>(index)];
    const auto bar = barSpan(index, fill, left, width);
    const Span centred{left + (width - labelWidth) / 2, labelWidth};
    if (index == 0) return {centred, LabelPlace::Side::centre, false};
    const bool dark = labelOnBand(index, you);
    // Room is needed at both ends, so a label 60 wide asks for a bar of at least 80 here.
    if (dark && bar.width >= labelWidth + 2 * room) return {centred, LabelPlace::Side::centre, true};
    const double right = bar.left + bar.width + room;
    const double leftEdge = bar.left - room - labelWidth;
    if (right + labelWidth <= left + width) return {{right, labelWidth}, LabelPlace::Side::rightOfBar, false};
    if (leftEdge >= left) return {{leftEdge, labelWidth}, LabelPlace::Side::leftOfBar, false};
    // Room on neither side: a dark bar that holds the label at all carries it.
    if (dark && bar.width >= labelWidth) return {centred, LabelPlace::Side::centre, true};
    // The right side has already failed, so the minimum is the cell's edge less the label: the
    // label ends exactly at the right edge of the cell.
    return {{std::min(right, left + width - labelWidth), labelWidth}, LabelPlace::Side::rightOfBar, false};
}

std::string help(int index, const Side& you, const Side* rival, const NumberStyle& numbers)
{
    const std::size_t i = static_cast<std::size_t>(index);
    const auto stage = stages::funnel[i];
    std::string text = toString(stage) + " (" + std::string(stages::shortName(stage)) +
                       "): " + counted(you.counts[i], "page", numbers) + ", " + stageShare(you, i) + " of the funnel";
    if (rival) text += "; the other site " + counted(rival->counts[i], "page", numbers) + ", " + stageShare(*rival, i);
    return text;
}

OnwardNote onwardNote(int index, const Side& you, const Side* rival)
{
    const std::size_t i = static_cast<std::size_t>(index);
    OnwardNote note;
    note.lead = you.onward[i] ? percent(*you.onward[i]) + " lead on" : "no pages";
    // Without a rival `them` stays empty; a rival whose stage has no pages still gets words of its
    // own.
    if (rival) note.them = rival->onward[i] ? "them " + percent(*rival->onward[i]) : "them: no pages";
    note.explanation =
        index == 0 ? "of learning pages link to a comparing or buying page" : "of comparing pages link to a buying page";
    return note;
}

std::string accessibleLabel(const Side& you)
{
    std::string label;
    for (std::size_t i = 0; i < stages::funnel.size(); ++i) {
        if (i > 0) label += ", ";
        label += toString(stages::funnel[i]) + " " + std::to_string(stagePercent(you, i)) + " percent";
    }
    return label;
}

} // namespace talvix::funnelfigures
