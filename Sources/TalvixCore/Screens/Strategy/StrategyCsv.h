#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyState.h"

// The strategy screens' CSV files: the topics, pages, content-gaps and site-profile files, which
// one the open tab writes, and its suggested name. Every data cell goes through the exports' cell
// rule (quoted, and a text that a spreadsheet would run as a formula is written as text); lines
// end in LF and the file with one; UTF-8 with no byte-order mark, as every other CSV of the app.
// Each file holds every record of its kind, whatever the screen's search and chips let through.
// Pure; any thread.
namespace talvix::strategycsv {

enum class Kind { topics, pages, gaps, profile };

struct Plan {
    Kind kind = {};
    // With ".csv"; "/", "\" and control characters are "-".
    std::string name = {};
};

// What the tab `tab` writes (an unknown tab counts as the overview); none without the open
// crawl's strategy.
std::optional<Plan> plan(const StrategyLoaded& loaded, const std::string& tab);

// The file's whole text: every topic, page and record.
std::string file(Kind kind, const StrategyLoaded& loaded);

// A file name made of site names: path separators, the port's colon and control characters become "-".
std::string safeName(const std::string& name);

// The fifteen cells of one page of `strategy` in the pages file.
std::vector<std::string> pageCells(const ContentStrategy& strategy, const ContentStrategy::Page& page);

} // namespace talvix::strategycsv
