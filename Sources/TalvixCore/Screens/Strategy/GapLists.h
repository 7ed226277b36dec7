#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The cards that turn one side of a comparison into what the user reads: topics only one site
// covers, topics one site covers much more deeply, questions only one site answers and
// structured-data types only one site uses. They keep the order they are given. Pure.
namespace talvix::gaplists {

struct TopicGapRow {
    std::string name = {};
    std::string source = {};
    double fraction = 0;
    std::string pages = {};
    std::string words = {};
    std::string freshness = {};
    StrategyTone freshnessTone = StrategyTone::ink3;
    // The address of the topic's first page, when it is an http or https address.
    std::optional<std::string> example = {};
    std::string exampleHelp = {};
    bool operator==(const TopicGapRow&) const = default;
};

struct TopicGapCard {
    strategyfigures::CardTitle title = {};
    // Shown above the (empty) list when there is no gap.
    std::optional<std::string> none = {};
    std::vector<TopicGapRow> rows = {};
    StrategyTone tone = StrategyTone::rival;
    // How many rows stand before the list scrolls.
    int visible = 20;
    // "Show all 12 topics" under the list, when the card stands for a longer list.
    std::optional<std::string> showAll = {};
    bool operator==(const TopicGapCard&) const = default;
};

// `gaps` of the topics of `site`, which `missing` lacks; `open` is the open crawl's strategy (it
// decides the colour). With `total` the card shows 60 rows at most and a "Show all" button.
TopicGapCard topicGaps(const std::vector<ContentGaps::TopicGap>& gaps, const ContentStrategy& site,
                       const std::string& missing, strategyfigures::CardTitle title, std::optional<std::size_t> total,
                       const ContentStrategy* open, const StrategyStyle& style);

struct QuestionRow {
    std::string question = {};
    std::string path = {};
    bool operator==(const QuestionRow&) const = default;
};

struct QuestionGapCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> none = {};
    std::vector<QuestionRow> rows = {};
    // "1 more in the CSV export" past the 40th question.
    std::optional<std::string> more = {};
    bool operator==(const QuestionGapCard&) const = default;
};

// The questions `them` answers that `us` has no heading for.
QuestionGapCard questionGaps(const std::vector<ContentGaps::QuestionGap>& questions, const std::string& them,
                             const std::string& us, const NumberStyle& numbers);

struct MoreGapRow {
    std::string name = {};
    double themFraction = 0;
    std::string themCount = {};
    double usFraction = 0;
    std::string usCount = {};
    bool operator==(const MoreGapRow&) const = default;
};

struct MoreGapCard {
    strategyfigures::CardTitle title = {};
    std::string themHeading = {};
    std::string usHeading = {};
    std::vector<MoreGapRow> rows = {};
    StrategyTone themTone = StrategyTone::rival;
    StrategyTone usTone = StrategyTone::accent;
    bool operator==(const MoreGapCard&) const = default;
};

// The shared topics `them` covers much more deeply than `us`, the first 30.
MoreGapCard moreGaps(const std::vector<ContentGaps::TopicGap>& gaps, const std::string& them, const std::string& us,
                     const ContentStrategy* open, const NumberStyle& numbers);

struct FormatGapCard {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> none = {};
    std::vector<strategyfigures::KeyValue> rows = {};
    bool operator==(const FormatGapCard&) const = default;
};

// The structured-data types only `us` uses on three or more pages, the first 10.
FormatGapCard formatGaps(const std::vector<ContentStrategy::Count>& formats, const std::string& them,
                         const std::string& us, const NumberStyle& numbers);

} // namespace talvix::gaplists
