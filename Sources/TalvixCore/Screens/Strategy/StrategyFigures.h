#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyFormat.h"
#include "TalvixCore/Screens/Strategy/StrategyState.h"

// The small figures every strategy tab is made of: plain texts and fractions, painted by the
// screens. Fractions are 0 to 1 unless said otherwise.
namespace talvix::strategyfigures {

// A tab's one-sentence finding with its detail line.
struct Headline {
    std::string title = {};
    std::optional<std::string> detail = {};
    bool operator==(const Headline&) const = default;
};

// A labelled bar row.
struct MiniBar {
    std::string label = {};
    double fraction = 0;
    std::string value = {};
    StrategyTone tone = StrategyTone::accent;
    bool operator==(const MiniBar&) const = default;
};

// One figure of both sites on a common scale.
struct PairBars {
    double you = 0;
    double them = 0;
    std::string youText = {};
    std::string themText = {};
    std::string youName = {};
    std::string themName = {};
    bool operator==(const PairBars&) const = default;
};

// A figure tile; with the other site's value the note gives way to a "them …" line.
struct PairStat {
    std::string label = {};
    std::string value = {};
    std::optional<std::string> unit = {};
    std::optional<std::string> note = {};
    std::optional<std::string> them = {};
    StrategyTone tone = StrategyTone::ink;
    bool operator==(const PairStat&) const = default;
};

// A key-value row.
struct KeyValue {
    std::string key = {};
    std::string value = {};
    bool operator==(const KeyValue&) const = default;
};

// A colour key.
struct LegendEntry {
    std::string text = {};
    StrategyTone tone = StrategyTone::accent;
    // The colour at this opacity (the own site's updates).
    double opacity = 1;
    bool dashed = false;
    bool operator==(const LegendEntry&) const = default;
};

// A card's title line.
struct CardTitle {
    std::string title = {};
    std::string detail = {};
    bool operator==(const CardTitle&) const = default;
};

// The link a page address may carry to the user's browser: the address itself when it is an
// absolute http or https address with a host, else none (no link at all).
std::optional<std::string> exampleLink(const std::string& address);

// One row of a page list: the page's path, its new and changed marks, its stage rule (`rule`) or
// publishing day in UTC, and its words.
struct PageRow {
    std::string url = {};
    std::string path = {};
    bool isNew = false;
    bool changed = false;
    std::string side = {};
    // The side text is the stage rule (one line, 170 points) rather than a day.
    bool rule = false;
    std::string words = {};
    bool operator==(const PageRow&) const = default;
};
PageRow pageRow(const ContentStrategy& strategy, std::size_t index, bool rule, const StrategyStyle& style);

// Page indices sorted most linked first (a page without a score counts as −1), then more words,
// then page order.
std::vector<std::size_t> mostLinkedFirst(const ContentStrategy& strategy, std::vector<std::size_t> pages);

// The funnel stage whose share of the funnel differs most between two sites; the earlier stage on
// a tie.
ContentStrategy::Stage widestStageGap(const ContentStrategy& a, const ContentStrategy& b);

} // namespace talvix::strategyfigures
