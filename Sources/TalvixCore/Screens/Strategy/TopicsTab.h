#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Strategy/GapLists.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

// The Topics tab: what the open site writes about (the topic explorer with its chips, search,
// list, detail, sections and note) and, while comparing, which topics and questions each site
// covers that the other does not. Pure.
namespace talvix::topicstab {

struct Chip {
    std::optional<ContentStrategy::Topic::Source> source = {};
    std::string title = {};
    std::string count = {};
    bool enabled = true;
    bool selected = false;
    bool operator==(const Chip&) const = default;
};

struct TopicRow {
    std::string id = {};
    std::string name = {};
    std::string origin = {};
    double fraction = 0;
    std::string pages = {};
    std::string medianWords = {};
    std::string recent = {};
    bool hasRecent = false;
    bool current = false;
    bool operator==(const TopicRow&) const = default;
};

struct TopicList {
    // Shown in place of rows when no topic passes the filters.
    std::optional<std::string> empty = {};
    std::vector<TopicRow> rows = {};
    // "12 smaller topics not shown" past the 300th.
    std::optional<std::string> overflow = {};
    bool operator==(const TopicList&) const = default;
};

struct Question {
    std::string text = {};
    std::string url = {};
    bool operator==(const Question&) const = default;
};

struct TopicDetail {
    std::string id = {};
    std::string name = {};
    std::string sourceTag = {};
    std::optional<std::string> origin = {};
    std::vector<strategyfigures::PairStat> figures = {};
    std::optional<std::string> funnelMix = {};
    std::string datedNote = {};
    // The topic's pace: none when its pages give no date at all (`noDates` says so instead).
    std::optional<std::vector<ContentStrategy::Month>> months = {};
    std::optional<std::string> noDates = {};
    std::optional<std::string> range = {};
    // The topic's pages in its own order.
    std::vector<std::size_t> pages = {};
    std::vector<Question> questions = {};
    std::optional<std::string> moreQuestions = {};
    bool operator==(const TopicDetail&) const = default;
};
TopicDetail topicDetail(const ContentStrategy& strategy, const ContentStrategy::Topic& topic,
                        const StrategyStyle& style);

struct SectionRow {
    std::string path = {};
    double fraction = 0;
    std::string pages = {};
    std::string words = {};
    std::string median = {};
    std::string indexable = {};
    std::string newest = {};
    bool operator==(const SectionRow&) const = default;
};
struct SectionsTable {
    std::vector<SectionRow> rows = {};
    std::optional<std::string> overflow = {};
    bool operator==(const SectionsTable&) const = default;
};
SectionsTable sections(const ContentStrategy& strategy, const StrategyStyle& style);

struct Explorer {
    std::vector<Chip> chips = {};
    TopicList list = {};
    std::optional<TopicDetail> detail = {};
    std::optional<SectionsTable> sections = {};
    std::string note = {};
};
// The topics that pass the source filter and the search (case-insensitive containment in the
// name, in the user's locale's case folding), in their stored order.
std::vector<const ContentStrategy::Topic*> filtered(const ContentStrategy& strategy, const StrategyFilters& filters);
// The topic whose detail shows: the selected one if it passes the filters, else the first that
// does; none when none does.
const ContentStrategy::Topic* current(const std::vector<const ContentStrategy::Topic*>& topics,
                                      const StrategyFilters& filters);
TopicList topicList(const ContentStrategy& strategy, const std::vector<const ContentStrategy::Topic*>& topics,
                    const std::optional<std::string>& currentID, const NumberStyle& numbers);
Explorer explorer(const ContentStrategy& strategy, const StrategyFilters& filters, const StrategyStyle& style);

struct Segment {
    std::string value = {};
    std::string title = {};
    bool operator==(const Segment&) const = default;
};

struct Model {
    strategyfigures::Headline headline = {};
    // Comparing only: the four-way filter.
    std::vector<Segment> filters = {};
    std::string filter = {};
    std::optional<Explorer> explorer = {};
    std::optional<gaplists::TopicGapCard> topicGaps = {};
    std::optional<gaplists::QuestionGapCard> questionGaps = {};
    std::optional<gaplists::MoreGapCard> moreTheirs = {};
    std::optional<std::string> deeperEmpty = {};
    std::optional<gaplists::MoreGapCard> moreOurs = {};
};
Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style);

// The headline of the explorer alone and of the comparison.
strategyfigures::Headline headline(const ContentStrategy& strategy, const NumberStyle& numbers);
strategyfigures::Headline comparisonHeadline(const ContentStrategy& own, const ContentStrategy& other,
                                             const ContentGaps& gaps, const NumberStyle& numbers);

} // namespace talvix::topicstab
