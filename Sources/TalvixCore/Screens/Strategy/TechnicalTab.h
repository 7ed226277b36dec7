#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Technical tab: each site's health, the shares of its HTML pages with no issues, indexable,
// with structured data, a date, an author or a question heading, its median response and how much
// of it needs JavaScript, in one table of one or two columns. Needs the open crawl's profile. Pure.
namespace talvix::technicaltab {

struct Cell {
    std::string text = {};
    // None: no meter in the cell.
    std::optional<double> fraction = {};
    bool operator==(const Cell&) const = default;
};

struct Row {
    std::string label = {};
    std::string detail = {};
    Cell you = {};
    std::optional<Cell> them = {};
    bool operator==(const Row&) const = default;
};

struct Model {
    bool loading = false;
    strategyfigures::Headline headline = {};
    std::string youHeading = {};
    std::optional<std::string> themHeading = {};
    std::vector<Row> rows = {};
    std::string note = {};
};

std::string headlineSentence(const SiteProfile& you, const SiteProfile* them, const NumberStyle& numbers);
Model build(const StrategyLoaded& loaded, const StrategyStyle& style);

} // namespace talvix::technicaltab
