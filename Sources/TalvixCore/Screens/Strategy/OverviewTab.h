#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"
#include "TalvixCore/Screens/Strategy/GapLists.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The overview tab: its finding, four question cards that open the tab holding the detail, and
// either the competitor's topics to add first or an invitation to compare. Pure.
namespace talvix::overviewtab {

struct Card {
    enum class Kind { coverage, publishing, freshness, funnel };
    Kind kind = {};
    std::string title = {};
    std::string detail = {};
    // The tab the card opens.
    std::string tab = {};

    // Comparing: one figure of both sites (with a note under it on the coverage card).
    std::optional<strategyfigures::PairBars> pair = {};
    std::optional<std::string> pairNote = {};
    // One site: bar rows (coverage, freshness) or the last 12 months (publishing).
    std::vector<strategyfigures::MiniBar> bars = {};
    std::optional<std::vector<ContentStrategy::Month>> months = {};
    // The funnel card, both modes.
    std::optional<funnelfigures::Side> you = {};
    std::optional<funnelfigures::Side> rival = {};
};

// The invitation to compare, in single mode.
struct Callout {
    std::string title = {};
    std::string text = {};
    std::string button = {};
    // The crawl the button compares with; none means it opens the new-crawl screen.
    std::optional<std::string> compareWith = {};
};

struct Model {
    strategyfigures::Headline headline = {};
    std::vector<Card> cards = {};
    // Comparing with topics only the competitor covers: its first five.
    std::optional<gaplists::TopicGapCard> addFirst = {};
    // "Show all" on that card sets the topics filter to "theirs" and opens the Topics tab.
    bool showAllOpensTheirs = false;
    std::optional<Callout> callout = {};
};

// `candidates` are the crawls `strategycandidates::others` offers for the open crawl.
Model build(const StrategyLoaded& loaded, const std::vector<CrawlSession>& candidates, const StrategyStyle& style);

} // namespace talvix::overviewtab
