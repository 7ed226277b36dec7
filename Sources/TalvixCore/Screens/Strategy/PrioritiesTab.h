#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Priorities tab: the pages a site links to most with their funnel stages, the websites it
// links to and the languages it declares; while comparing, the same lists of the other site in
// the rival colour. Needs the open crawl's profile. Pure.
namespace talvix::prioritiestab {

struct LinkedRow {
    std::string title = {};
    std::string path = {};
    std::optional<std::string> stage = {};
    double fraction = 0;
    std::string score = {};
    std::string url = {};
    bool operator==(const LinkedRow&) const = default;
};

struct LinkedCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> empty = {};
    std::vector<LinkedRow> rows = {};
    StrategyTone tone = StrategyTone::accent;
    // Rows open the page inspector only on the open site's card.
    bool opens = false;
};

struct CountRow {
    std::string name = {};
    double fraction = 0;
    std::string count = {};
    bool operator==(const CountRow&) const = default;
};

struct CountCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> empty = {};
    std::vector<CountRow> rows = {};
    StrategyTone tone = StrategyTone::accent;
};

struct Model {
    // The open crawl's profile has not arrived: only a progress indicator.
    bool loading = false;
    strategyfigures::Headline headline = {};
    std::vector<LinkedCard> linked = {};
    std::vector<CountCard> counts = {};
};

std::string headlineSentence(const ContentStrategy& strategy, const SiteProfile& profile);
Model build(const StrategyLoaded& loaded, const StrategyStyle& style);

} // namespace talvix::prioritiestab
