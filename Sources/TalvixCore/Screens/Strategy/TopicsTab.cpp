/*
 * Builds the Topics tab from a site's strategy and the screen's filters. For one site, explorer()
 * narrows the topics, settles which one is shown, and builds the list and detail from that same
 * choice. With two sites, build() picks the explorer or one of the gap lists by the topic filter.
 * Topics are passed around as pointers into the strategy and pages as indices into it, so the
 * strategy must stay alive and unchanged while a model is built.
 */
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"

namespace talvix::topicstab {

namespace {

using Source = ContentStrategy::Topic::Source;
using strategyformat::counted;
using strategyfigures::Headline;
using strategyfigures::PairStat;

// These limits cut only what is displayed; totals, bar scales and the overflow texts still count
// the full lists.
constexpr std::size_t listedTopics = 300;
constexpr std::size_t listedSections = 30;
constexpr std::size_t listedQuestions = 8;
constexpr int detailMonths = 24;

const char* const explorerNote =
    "Topics come from folders, category and tag pages and breadcrumbs first, then from two- and three-word "
    "phrases that recur in titles, H1s and H2s on fewer than 40% of pages. Phrases match literally, with plurals "
    "folded, so related wording counts as separate topics unless the site groups it.";

// The search text and the topic names both pass through this, so they are compared in one form and
// a difference in case does not prevent a match.
std::string folded(std::string_view text)
{
    return textorder::composed(text::lowercased(text));
}

std::string originLine(const ContentStrategy::Topic& topic)
{
    // A phrase has no place on the site to point to, so its line is the source alone; other
    // sources add the path they were found at.
    if (topic.source == Source::phrase) return toString(Source::phrase);
    return toString(topic.source) + " \u00B7 " + Studio::path(topic.origin);
}

// Counts run over the whole strategy, not the filtered list, so the numbers stay put while the
// user searches or switches source.
std::vector<Chip> chips(const ContentStrategy& strategy, const StrategyFilters& filters, const NumberStyle& numbers)
{
    std::vector<Chip> made;
    // An unset source stands for "All", which is marked as chosen when no source filter is set.
    // Its fourth value is true even with no topics, whereas a source chip's is false at a count of
    // zero.
    made.push_back({std::nullopt, "All", numbers.count(static_cast<std::int64_t>(strategy.topics.size())), true,
                    !filters.source});
    for (const Source source : allCases<Source>()) {
        const auto count = std::count_if(strategy.topics.begin(), strategy.topics.end(),
                                         [&](const ContentStrategy::Topic& topic) { return topic.source == source; });
        made.push_back({source, toString(source), numbers.count(count), count > 0, filters.source == source});
    }
    return made;
}

} // namespace

// Keeps the strategy's own order, which the callers rely on when they take the first topic as the
// default. The source and the search text must both match; an unset source or empty search lets
// every topic through.
std::vector<const ContentStrategy::Topic*> filtered(const ContentStrategy& strategy, const StrategyFilters& filters)
{
    const std::string needle = folded(filters.search);
    std::vector<const ContentStrategy::Topic*> result;
    for (const auto& topic : strategy.topics) {
        if (filters.source && topic.source != *filters.source) continue;
        // Finds the search text anywhere in the name, so "art" also finds "Smart home".
        if (!needle.empty() && folded(topic.name).find(needle) == std::string::npos) continue;
        result.push_back(&topic);
    }
    return result;
}

// Returns null only for an empty list. A selected topic that the filters have hidden gives way to
// the first one listed, without changing the stored selection, so it is shown again once the
// filters let it through.
const ContentStrategy::Topic* current(const std::vector<const ContentStrategy::Topic*>& topics,
                                      const StrategyFilters& filters)
{
    if (topics.empty()) return nullptr;
    if (filters.selected) {
        for (const auto* topic : topics)
            if (topic->id() == *filters.selected) return topic;
    }
    return topics.front();
}

TopicList topicList(const ContentStrategy& strategy, const std::vector<const ContentStrategy::Topic*>& topics,
                    const std::optional<std::string>& currentID, const NumberStyle& numbers)
{
    TopicList list;
    if (topics.empty()) {
        // Tells a site that has no topics at all from filters that leave none.
        list.empty = strategy.topics.empty() ? "No topic has enough pages to show. Small sites may have none."
                                             : "No topic matches.";
        return list;
    }
    // The largest topic in the filtered list fills the whole bar: with topics of 40 and 10 pages
    // the fractions are 1 and 0.25. Starting at 1 keeps the division valid even if no topic had
    // pages.
    std::size_t scale = 1;
    for (const auto* topic : topics)
        scale = std::max(scale, topic->pages.size());
    for (std::size_t i = 0; i < topics.size() && i < listedTopics; ++i) {
        const auto& topic = *topics[i];
        TopicRow row;
        row.id = topic.id();
        row.name = topic.name;
        row.origin = originLine(topic);
        row.fraction = static_cast<double>(topic.pages.size()) / static_cast<double>(scale);
        row.pages = numbers.count(static_cast<std::int64_t>(topic.pages.size()));
        row.medianWords = numbers.count(topic.medianWords);
        // A topic with nothing recent shows a dash and not "+0"; the flag lets the row tell the
        // two apart without reading the text.
        row.hasRecent = topic.recent >= 1;
        row.recent = row.hasRecent ? "+" + numbers.count(topic.recent) : "\u2014";
        row.current = currentID && *currentID == row.id;
        list.rows.push_back(std::move(row));
    }
    // Reports the rest as a number: 320 topics give 300 rows and "20 smaller topics not shown".
    // The word "smaller" holds because topics are expected largest first; nothing here sorts them.
    if (topics.size() > listedTopics)
        list.overflow =
            numbers.count(static_cast<std::int64_t>(topics.size() - listedTopics)) + " smaller topics not shown";
    return list;
}

// Gathers stages, modified dates and questions in one walk over the topic's pages, then words
// them. Each index in topic.pages must be valid in this same strategy.
TopicDetail topicDetail(const ContentStrategy& strategy, const ContentStrategy::Topic& topic,
                        const StrategyStyle& style)
{
    const auto& numbers = style.numbers;
    TopicDetail detail;
    detail.id = topic.id();
    detail.name = topic.name;
    detail.sourceTag = toString(topic.source);
    if (topic.source != Source::phrase) detail.origin = Studio::path(topic.origin);
    const auto pageCount = static_cast<std::int64_t>(topic.pages.size());
    std::vector<std::string> stagesOfPages;
    bool anyModified = false;
    for (const std::size_t index : topic.pages) {
        const auto& page = strategy.pages[index];
        // Only pages whose stage passes stages::step enter the funnel mix, so its counts can add
        // up to less than the topic's page count.
        if (stages::step(page.stage)) stagesOfPages.push_back(toString(page.stage));
        anyModified = anyModified || page.modified.has_value();
        // Takes the first eight questions in page order, each with the address of its page, so one
        // page rich in questions can fill the list.
        for (const auto& question : page.questions)
            if (detail.questions.size() < listedQuestions) detail.questions.push_back({question, page.url});
    }
    // Pages that give no modified date say nothing of updates: unknown, not none.
    detail.figures = {
        PairStat{"Pages", numbers.count(pageCount)},
        PairStat{"Words", strategyformat::compact(topic.words, numbers)},
        PairStat{"Questions", numbers.count(topic.questions)},
        PairStat{"Updated", anyModified ? numbers.count(topic.updated) : "\u2014", std::nullopt,
                 std::string("last 12 months")},
    };
    // Counts every question on the pages, including those left out above, to word the remainder:
    // 11 questions list 8 and give "3 more". The subtraction is unsigned, so it must stay behind
    // the comparison.
    std::size_t questionCount = 0;
    for (const std::size_t index : topic.pages)
        questionCount += strategy.pages[index].questions.size();
    if (questionCount > listedQuestions)
        detail.moreQuestions = numbers.count(static_cast<std::int64_t>(questionCount - listedQuestions)) + " more";
    // Each pair holds a stage's name and its number of pages. With no stage counted, the line
    // stays unset and does not read as an empty "Funnel:".
    const auto mix = ContentStrategy::counted(stagesOfPages);
    if (!mix.empty()) {
        std::string line = "Funnel: ";
        for (std::size_t i = 0; i < mix.size(); ++i) {
            if (i > 0) line += " \u00B7 ";
            line += numbers.count(mix[i].second) + " " + text::lowercased(mix[i].first);
        }
        detail.funnelMix = line;
    }
    detail.datedNote = topic.dated != 0 ? numbers.count(topic.dated) + " of " + numbers.count(pageCount) + " dated"
                                        : "no publishing dates; updates only";
    // A modified date on a single page is enough to build the months, even when no page has a
    // publishing date. Only when both kinds are missing does the sentence take their place.
    if (topic.dated == 0 && !anyModified)
        detail.noDates = "Pages in this topic give no dates, so its pace can\u2019t be read from them.";
    else
        detail.months = strategy.months(detailMonths, topic.pages);
    // Page dates are UTC midnights. Written in a zone west of UTC, March 5 would come out as March
    // 4.
    const DateStyle utc = style.dates.inUTC();
    // Needs both ends, since a range with one date missing could not be worded.
    if (topic.newest && topic.oldest)
        detail.range = "From " + strategyformat::day(*topic.oldest, utc) + " to " + strategyformat::day(*topic.newest, utc);
    detail.pages = topic.pages;
    return detail;
}

SectionsTable sections(const ContentStrategy& strategy, const StrategyStyle& style)
{
    const auto& numbers = style.numbers;
    SectionsTable table;
    // Bars are measured against the first section, which is taken to be the largest: 200 pages
    // there make a section of 50 fill 0.25. The scale is 1 when there are no sections or the first
    // has no pages, which avoids a division by zero.
    const double scale = strategy.sections.empty() || strategy.sections.front().pages.empty()
                             ? 1
                             : static_cast<double>(strategy.sections.front().pages.size());
    for (std::size_t i = 0; i < strategy.sections.size() && i < listedSections; ++i) {
        const auto& section = strategy.sections[i];
        const auto pages = static_cast<std::int64_t>(section.pages.size());
        table.rows.push_back({section.path, static_cast<double>(pages) / scale, numbers.count(pages),
                              strategyformat::compact(section.words, numbers), numbers.count(section.medianWords),
                              numbers.count(section.indexable),
                              section.newest ? strategyformat::day(*section.newest, style.dates.inUTC()) : "\u2014"});
    }
    if (strategy.sections.size() > listedSections)
        table.overflow = numbers.count(static_cast<std::int64_t>(strategy.sections.size() - listedSections)) +
                         " smaller sections not shown";
    return table;
}

// The steps depend on each other: the filtered list decides which topic is current, and that topic
// drives both the marked row and the detail.
Explorer explorer(const ContentStrategy& strategy, const StrategyFilters& filters, const StrategyStyle& style)
{
    Explorer made;
    made.chips = chips(strategy, filters, style.numbers);
    const auto topics = filtered(strategy, filters);
    const auto* shown = current(topics, filters);
    // Passes the id of the topic really shown, not filters.selected, so that the marked row and
    // the detail agree when the selection has fallen back to the first topic.
    made.list = topicList(strategy, topics, shown ? std::optional(shown->id()) : std::nullopt, style.numbers);
    // Stays unset when no topic matches, leaving the list's own message to explain why.
    if (shown) made.detail = topicDetail(strategy, *shown, style);
    if (!strategy.sections.empty()) made.sections = sections(strategy, style);
    made.note = explorerNote;
    return made;
}

Headline headline(const ContentStrategy& strategy, const NumberStyle& numbers)
{
    Headline made;
    if (strategy.topics.empty()) {
        made.title = "No topic has enough pages to show.";
    } else {
        // Taking the front as the largest relies on the strategy listing its topics by size.
        const auto& first = strategy.topics.front();
        made.title = strategy.site + " writes about " +
                     counted(static_cast<std::int64_t>(strategy.topics.size()), "topic", numbers) + "; the largest is " +
                     text::lowercased(first.name) + ", with " +
                     counted(static_cast<std::int64_t>(first.pages.size()), "page", numbers) + ".";
    }
    // Every source other than a phrase counts as the site's own structure, so the two parts of the
    // sentence always cover all topics.
    const auto found = std::count_if(strategy.topics.begin(), strategy.topics.end(),
                                     [](const ContentStrategy::Topic& topic) { return topic.source != Source::phrase; });
    made.detail = numbers.count(found) +
                  " come from the site\u2019s own folders, category pages and breadcrumbs; the rest from phrases its "
                  "titles and headings repeat.";
    return made;
}

Headline comparisonHeadline(const ContentStrategy& own, const ContentStrategy& other, const ContentGaps& gaps,
                            const NumberStyle& numbers)
{
    Headline made;
    // Side b of the gaps is the other site, so b.only holds the topics that the open site lacks.
    if (!gaps.b.only.empty()) {
        made.title = other.site + " covers " + counted(static_cast<std::int64_t>(gaps.b.only.size()), "topic", numbers) +
                     " and answers " +
                     counted(static_cast<std::int64_t>(gaps.b.questions.size()), "question", numbers) + " you don\u2019t.";
    } else {
        made.title = own.site + " mentions every topic " + other.site + " has.";
    }
    // Counted from the open site's topics only, as the overview's coverage note is, and worded in
    // that one direction: the other site's own count, seen from its side, may differ.
    made.detail = numbers.count(gaps.shared) +
                  (gaps.shared == 1 ? " of your topics also appears on " : " of your topics also appear on ") +
                  other.site +
                  ". A topic counts as covered when the other site has it too, or when a title, H1 or H2 there "
                  "contains the same words.";
    return made;
}

// Requires loaded.data to be set, since it is dereferenced at once. comparing() then guarantees
// the second strategy and the gaps for everything after the early return.
Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style)
{
    const ContentStrategy& own = *loaded.data;
    Model model;
    if (!loaded.comparing()) {
        model.headline = headline(own, style.numbers);
        model.explorer = explorer(own, filters, style);
        return model;
    }
    const ContentStrategy& other = *loaded.other;
    const ContentGaps& gaps = *loaded.gaps;
    model.headline = comparisonHeadline(own, other, gaps, style.numbers);
    // The ids are matched as exact text by the branches below, so an id changed here must be
    // changed there too.
    model.filters = {
        {"all", "Your topics"},
        {"theirs", "Only theirs \u00B7 " + style.numbers.count(static_cast<std::int64_t>(gaps.b.only.size()))},
        // The view lists the topics much deeper on either site, so the title counts both lists.
        {"deeper", "Deeper on one site \u00B7 " +
                       style.numbers.count(static_cast<std::int64_t>(gaps.b.more.size() + gaps.a.more.size()))},
        {"yours", "Only yours \u00B7 " + style.numbers.count(static_cast<std::int64_t>(gaps.a.only.size()))},
    };
    model.filter = filters.topicFilter;
    // What `side`'s site has that `missing` lacks.
    const auto onlyOn = [&](const ContentGaps::Side& side, const ContentStrategy& site, const ContentStrategy& missing) {
        model.topicGaps = gaplists::topicGaps(
            side.only, site, missing.site,
            {"Topics only on " + site.site, "no title or heading on " + missing.site + " mentions them"}, std::nullopt,
            &own, style);
        model.questionGaps = gaplists::questionGaps(side.questions, site.site, missing.site, style.numbers);
    };
    if (filters.topicFilter == "theirs") {
        onlyOn(gaps.b, other, own);
    } else if (filters.topicFilter == "yours") {
        onlyOn(gaps.a, own, other);
    } else if (filters.topicFilter == "deeper") {
        // Each direction is decided separately, so both lists can appear at once. Only an empty
        // list for the other site gets a sentence in its place; an empty one for the open site
        // stays unset.
        if (!gaps.b.more.empty())
            model.moreTheirs = gaplists::moreGaps(gaps.b.more, other.site, own.site, &own, style.numbers);
        else
            model.deeperEmpty = "No topic you share has at least twice the pages on " + other.site + ".";
        if (!gaps.a.more.empty())
            model.moreOurs = gaplists::moreGaps(gaps.a.more, own.site, other.site, &own, style.numbers);
    } else {
        // Takes "all" and any filter text not matched above, so an unknown value still shows the
        // open site's topics and not an empty tab.
        model.explorer = explorer(own, filters, style);
    }
    return model;
}

} // namespace talvix::topicstab
