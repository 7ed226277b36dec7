#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Publishing tab: how often the open site publishes, which topics are active or gone quiet,
// how fresh its pages are, who writes them and what appeared since the previous crawl; while
// comparing, the same figures of the other site beside them. Pure.
namespace talvix::publishingtab {

struct PickerOption {
    std::string title = {};
    std::string value = {};
    bool operator==(const PickerOption&) const = default;
};

struct UpdatedTopic {
    std::string name = {};
    double fraction = 0;
    std::string count = {};
    bool operator==(const UpdatedTopic&) const = default;
};

struct RankingRow {
    std::string topicID = {};
    std::string name = {};
    std::string value = {};
    bool operator==(const RankingRow&) const = default;
};

struct Ranking {
    strategyfigures::CardTitle title = {};
    std::optional<std::string> empty = {};
    std::vector<RankingRow> rows = {};
    StrategyTone tone = StrategyTone::ok;
    bool operator==(const Ranking&) const = default;
};

struct AuthorRow {
    std::string name = {};
    std::string sections = {};
    std::string pages = {};
    std::string recent = {};
    bool hasRecent = false;
    bool operator==(const AuthorRow&) const = default;
};

struct FirstSeen {
    strategyfigures::CardTitle title = {};
    std::string label = {};
    std::string value = {};
    std::string note = {};
    StrategyTone tone = StrategyTone::ink;
    std::vector<strategyfigures::KeyValue> sections = {};
    // "Open one" opens this page.
    std::optional<std::string> open = {};
};

struct Model {
    strategyfigures::Headline headline = {};
    std::vector<strategyfigures::PairStat> pace = {};
    std::vector<strategyfigures::LegendEntry> legend = {};
    // Not comparing: the section picker and the value it shows.
    std::vector<PickerOption> picker = {};
    std::string section = {};
    std::vector<ContentStrategy::Month> months = {};
    std::optional<std::vector<ContentStrategy::Month>> rivalMonths = {};
    std::optional<std::string> monthsEmpty = {};
    std::vector<strategyfigures::PairStat> freshness = {};
    std::vector<UpdatedTopic> updatedMost = {};
    std::vector<Ranking> rankings = {};
    std::vector<Ranking> rivalRankings = {};
    std::optional<std::string> authorsEmpty = {};
    std::vector<AuthorRow> authors = {};
    std::optional<FirstSeen> firstSeen = {};
};

std::string headlineSentence(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers);
std::string dateNote(const ContentStrategy& strategy, const NumberStyle& numbers);
// What a month chart none of whose months shows a page says instead of its bars, by how many of
// the pages it covers give a publishing date.
std::string emptyMonthsText(std::int64_t datedPages);
// Whether the pages give no date at all, so how many were updated is unknown rather than none.
bool updatesUnknown(const ContentStrategy& strategy);
Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style);

} // namespace talvix::publishingtab
