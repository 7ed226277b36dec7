#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/GapLists.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Page types tab: the page types a site repeats, its structured-data formats and how deep
// its sections are in words; while comparing, the page types and formats only one site has. Pure.
namespace talvix::pagetypestab {

struct TemplateRow {
    std::string pattern = {};
    std::string shape = {};
    std::string pages = {};
    std::string words = {};
    std::optional<std::string> example = {};
    std::string exampleHelp = {};
    bool operator==(const TemplateRow&) const = default;
};

struct TemplatesCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> none = {};
    std::vector<TemplateRow> rows = {};
    // The colour of the {x} parts.
    StrategyTone tone = StrategyTone::accentInk;
    bool operator==(const TemplatesCard&) const = default;
};
TemplatesCard templates(const ContentStrategy& strategy, const std::vector<ContentStrategy::Template>& list,
                        strategyfigures::CardTitle title, StrategyTone tone, const NumberStyle& numbers);

// A title shape in pieces: its text split at single spaces (empty pieces kept), each marked when
// it is exactly "{x}".
struct ShapePiece {
    std::string text = {};
    bool token = false;
    bool operator==(const ShapePiece&) const = default;
};
std::vector<ShapePiece> shapePieces(const std::string& shape);

struct FormatRow {
    std::string name = {};
    // One site: a bar row; two: paired bars.
    std::optional<strategyfigures::MiniBar> bar = {};
    std::optional<strategyfigures::PairBars> pair = {};
    bool operator==(const FormatRow&) const = default;
};

struct FormatsCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> none = {};
    std::vector<FormatRow> rows = {};
};
FormatsCard formats(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers);

struct DepthCard {
    strategyfigures::CardTitle title = {};
    std::vector<strategyfigures::MiniBar> rows = {};
    std::optional<std::string> rivalSite = {};
    std::vector<strategyfigures::MiniBar> rivalRows = {};
};
DepthCard depth(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers);

// One row of the comparison: a site's page types beside its format gaps.
struct SideRow {
    TemplatesCard templates = {};
    gaplists::FormatGapCard formats = {};
};

struct Model {
    strategyfigures::Headline headline = {};
    // Comparing: the other site's row, then the own site's.
    std::vector<SideRow> sides = {};
    // One site.
    std::optional<TemplatesCard> single = {};
    FormatsCard formats = {};
    DepthCard depth = {};
};
Model build(const StrategyLoaded& loaded, const StrategyStyle& style);

} // namespace talvix::pagetypestab
