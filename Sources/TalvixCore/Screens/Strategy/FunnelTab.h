#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/FunnelFigures.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Funnel tab: how the open site's pages spread over the three funnel stages, which pages
// lead on, which are dead ends, and while comparing where the two funnels differ most. Pure.
namespace talvix::funneltab {

struct StageRow {
    ContentStrategy::Stage stage = {};
    std::string name = {};
    std::string shortName = {};
    std::string count = {};
    std::optional<std::string> vs = {};
    std::string detail = {};
    std::optional<std::string> lead = {};
    bool selected = false;
};

struct OutsideButton {
    ContentStrategy::Stage stage = {};
    std::string line = {};
    std::string detail = {};
    bool selected = false;
};

struct PageCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> empty = {};
    // Most linked first.
    std::vector<std::size_t> pages = {};
};

struct Model {
    strategyfigures::Headline headline = {};
    // No page in the funnel: this text in an empty card, and nothing else.
    std::optional<std::string> empty = {};
    funnelfigures::Side you = {};
    std::optional<funnelfigures::Side> rival = {};
    std::vector<strategyfigures::LegendEntry> legend = {};
    std::vector<StageRow> stages = {};
    std::vector<OutsideButton> outside = {};
    PageCard stagePages = {};
    PageCard deadEnds = {};
    std::string note = {};
};

std::string headlineSentence(const ContentStrategy& own, const ContentStrategy* other);
Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style);

} // namespace talvix::funneltab
