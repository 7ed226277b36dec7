/*
 * Turns gaps that were already worked out into rows of finished text and bar fractions. The
 * functions don't decide what counts as a gap and don't sort; they format, cut some lists to a
 * fixed length and supply a "None" text for most empty lists. Bar lengths are fractions of the
 * largest page count in the card. Which site gets the accent colour depends on which one is open,
 * not on the side it is passed as.
 */
#include "TalvixCore/Screens/Strategy/GapLists.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix::gaplists {

namespace {

using strategyformat::counted;

// Row limits for the question, shared-topic and format cards. `topicGaps` has no such limit and
// turns all its input into rows.
constexpr std::size_t questionRows = 40;
constexpr std::size_t moreRows = 30;
constexpr std::size_t formatRows = 10;

// Raises the scale to at least 1, so an empty or zero-page list can't cause a division by zero.
double fractionOf(std::int64_t value, std::int64_t scale)
{
    return static_cast<double>(value) / static_cast<double>(std::max<std::int64_t>(scale, 1));
}

} // namespace

// `gaps` must come with the largest topic first and must belong to `site`: the first entry sets
// the bar scale, and page indexes are looked up in `site.pages`.
TopicGapCard topicGaps(const std::vector<ContentGaps::TopicGap>& gaps, const ContentStrategy& site,
                       const std::string& missing, strategyfigures::CardTitle title, std::optional<std::size_t> total,
                       const ContentStrategy* open, const StrategyStyle& style)
{
    TopicGapCard card;
    card.title = std::move(title);
    card.tone = siteTone(site.site, open);
    // Sets the height of the list, not its length: a caller that passes `total` has to hand in an
    // already shortened `gaps`.
    card.visible = total ? 60 : 20;
    if (gaps.empty()) card.none = "None: " + missing + " mentions every topic " + site.site + " has.";
    // `front()` may not be called on an empty vector, hence the separate case. With a first topic
    // of 20 pages, one of 5 pages gets a bar of 0.25; a later, larger topic would go past 1.
    const std::int64_t scale =
        gaps.empty() ? 1 : std::max<std::int64_t>(static_cast<std::int64_t>(gaps.front().topic.pages.size()), 1);
    card.rows.reserve(gaps.size());
    for (const auto& gap : gaps) {
        const auto& topic = gap.topic;
        TopicGapRow row;
        row.name = topic.name;
        row.source = toString(topic.source);
        const auto pages = static_cast<std::int64_t>(topic.pages.size());
        row.fraction = fractionOf(pages, scale);
        row.pages = counted(pages, "page", style.numbers);
        row.words = strategyformat::compact(topic.words, style.numbers) + " words";
        // Recent pages win over the newest date. With neither, the text stays empty and the tone
        // stays at its default.
        if (topic.recent >= 1) {
            row.freshness = "+" + style.numbers.count(topic.recent) + " in 90 days";
            row.freshnessTone = StrategyTone::ok;
        } else if (topic.newest) {
            row.freshness = "newest " + strategyformat::month(*topic.newest, style.dates.inUTC());
        }
        // An index outside `site.pages` leaves the row without an example. The help text is set
        // for each index in range, whether or not `exampleLink` gives a link.
        if (!topic.pages.empty() && topic.pages.front() < site.pages.size()) {
            const std::string& address = site.pages[topic.pages.front()].url;
            row.example = strategyfigures::exampleLink(address);
            row.exampleHelp = "Open an example in the browser: " + address;
        }
        card.rows.push_back(std::move(row));
    }
    // Counts `total`, the length of the full list, rather than the rows of this card.
    if (total) card.showAll = "Show all " + counted(static_cast<std::int64_t>(*total), "topic", style.numbers);
    return card;
}

// Keeps the given order and counts what it cuts: 45 questions give 40 rows and "5 more in the CSV
// export".
QuestionGapCard questionGaps(const std::vector<ContentGaps::QuestionGap>& questions, const std::string& them,
                             const std::string& us, const NumberStyle& numbers)
{
    QuestionGapCard card;
    card.title = {"Questions only " + them + " answers", "question headings whose words no heading on " + us + " has"};
    if (questions.empty())
        card.none = "None: every question " + them + " answers in a heading has its words in a heading on " + us + ".";
    for (std::size_t i = 0; i < questions.size() && i < questionRows; ++i)
        card.rows.push_back({questions[i].question, Studio::path(questions[i].url)});
    if (questions.size() > questionRows)
        card.more =
            numbers.count(static_cast<std::int64_t>(questions.size() - questionRows)) + " more in the CSV export";
    return card;
}

// The title's rule of twice the pages and three more is wording here, not a test; `gaps` must
// already meet it.
MoreGapCard moreGaps(const std::vector<ContentGaps::TopicGap>& gaps, const std::string& them, const std::string& us,
                     const ContentStrategy* open, const NumberStyle& numbers)
{
    MoreGapCard card;
    card.title = {"Covered by both, much more on " + them, "at least twice the pages, and three more"};
    card.themHeading = them;
    card.usHeading = us;
    // Without an open strategy `them` is drawn as the rival.
    const bool themIsOpen = open && open->site == them;
    card.themTone = themIsOpen ? StrategyTone::accent : StrategyTone::rival;
    card.usTone = themIsOpen ? StrategyTone::rival : StrategyTone::accent;
    // Looks through all gaps, including those past the row limit, so no order is needed. With a
    // largest topic of 24 pages, 12 against 4 gives bars of 0.5 and about 0.17.
    std::int64_t scale = 1;
    for (const auto& gap : gaps)
        scale = std::max(scale, static_cast<std::int64_t>(gap.topic.pages.size()));
    for (std::size_t i = 0; i < gaps.size() && i < moreRows; ++i) {
        const auto& gap = gaps[i];
        const auto own = static_cast<std::int64_t>(gap.topic.pages.size());
        card.rows.push_back({gap.topic.name, fractionOf(own, scale), numbers.count(own),
                             fractionOf(gap.otherPages, scale), numbers.count(gap.otherPages)});
    }
    return card;
}

// The roles are turned round from `questionGaps`: here `us` is the site that has something the
// other lacks. The limit of three pages in the text is not checked here.
FormatGapCard formatGaps(const std::vector<ContentStrategy::Count>& formats, const std::string& them,
                         const std::string& us, const NumberStyle& numbers)
{
    FormatGapCard card;
    card.title = {"Formats only on " + us, "structured-data types"};
    if (formats.empty())
        card.none = "None: " + them + " uses every structured-data type that " + us + " has on three or more pages.";
    for (std::size_t i = 0; i < formats.size() && i < formatRows; ++i)
        card.rows.push_back({formats[i].first, counted(formats[i].second, "page", numbers)});
    return card;
}

} // namespace talvix::gaplists
