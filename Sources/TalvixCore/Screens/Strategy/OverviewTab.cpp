/*
 * Turns the loaded crawl data into the overview tab's model: a headline, four cards in a fixed
 * order, and then a topics list, an invitation to compare, or neither. build() takes the
 * competitor as a pointer that is null for one site, and each card function branches on it: a
 * paired figure when comparing, bars or months otherwise, with the funnel card holding one side or
 * two. The wording of the findings comes from overviewsentences, so the code here mostly picks and
 * scales figures. No state is kept between calls.
 */
#include "TalvixCore/Screens/Strategy/OverviewTab.h"

#include <algorithm>

#include "TalvixCore/Screens/Strategy/OverviewSentences.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"

namespace talvix::overviewtab {

namespace {

using namespace overviewsentences;
using strategyformat::counted;
using strategyfigures::MiniBar;
using strategyfigures::PairBars;

constexpr std::size_t addFirstRows = 5;

// An unknown share prints as a dash, not as 0%. The bar beside it still gets length 0 through
// value_or, so this text is what tells unknown from none.
std::string shareText(const std::optional<double>& share)
{
    return share ? strategyformat::percent(*share) : "\u2014";
}

Card coverage(const ContentStrategy& site, const ContentStrategy* them, const ContentGaps* gaps,
              const NumberStyle& numbers)
{
    Card card{Card::Kind::coverage, "Coverage", coverageLine(site, them, gaps, numbers), "topics"};
    // Both pointers are needed because the note reads gaps->shared. With a competitor but no gaps
    // the card shows this site's own bars.
    if (them && gaps) {
        // Each bar is that site's own topic count, as its Topics tab lists them; the note counts
        // from this site's side only, so it never speaks for the competitor's topics.
        const auto mine = static_cast<std::int64_t>(site.topics.size());
        const auto theirs = static_cast<std::int64_t>(them->topics.size());
        // PairBars gets raw topic counts here, monthly rates on the publishing card and shares on
        // the freshness card, so its numbers are not confined to 0 to 1.
        card.pair = PairBars{static_cast<double>(mine), static_cast<double>(theirs), counted(mine, "topic", numbers),
                             counted(theirs, "topic", numbers), "You", them->site};
        card.pairNote = numbers.count(gaps->shared) +
                        (gaps->shared == 1 ? " of your topics also appears on " : " of your topics also appear on ") +
                        them->site + ".";
        return card;
    }
    // Bars are measured against the first topic: if it has 40 pages, a topic with 10 gets 0.25.
    // They stay within 1 only while topics are ordered largest first. The floor of 1 prevents a
    // division by zero when the first topic has no pages.
    const double scale =
        site.topics.empty() ? 1 : std::max<double>(1, static_cast<double>(site.topics.front().pages.size()));
    for (std::size_t i = 0; i < site.topics.size() && i < coverageTopics; ++i) {
        const auto& topic = site.topics[i];
        const auto pages = static_cast<std::int64_t>(topic.pages.size());
        card.bars.push_back(MiniBar{topic.name, static_cast<double>(pages) / scale, counted(pages, "page", numbers)});
    }
    return card;
}

Card publishing(const ContentStrategy& site, const ContentStrategy* them, const NumberStyle& numbers)
{
    Card card{Card::Kind::publishing, "Publishing", pacingLine(site, them, numbers), "publishing"};
    if (them) {
        const double mine = monthlyRate(site);
        const double theirs = monthlyRate(*them);
        card.pair = PairBars{mine, theirs, strategyformat::rate(mine, numbers) + " a month",
                             strategyformat::rate(theirs, numbers) + " a month", "You", them->site};
        return card;
    }
    card.months = site.months(12);
    return card;
}

Card freshness(const ContentStrategy& site, const ContentStrategy* them)
{
    Card card{Card::Kind::freshness, "Freshness", freshLine(site, them), "publishing"};
    const auto updated = updatedShare(site);
    if (them) {
        const auto theirs = updatedShare(*them);
        card.pair = PairBars{updated.value_or(0), theirs.value_or(0), shareText(updated), shareText(theirs), "You",
                             them->site};
        return card;
    }
    const auto dated = datedShare(site);
    // These two are already shares of the site's pages, so they are not scaled against each other
    // as the topic bars are.
    card.bars.push_back(MiniBar{"Updated this year", updated.value_or(0), shareText(updated)});
    card.bars.push_back(MiniBar{"Any date at all", dated.value_or(0), shareText(dated)});
    return card;
}

Card funnel(const ContentStrategy& site, const ContentStrategy* them)
{
    Card card{Card::Kind::funnel, "Funnel", funnelLine(site, them), "funnel"};
    card.you = funnelfigures::Side::of(site);
    if (them) card.rival = funnelfigures::Side::of(*them);
    return card;
}

// The first candidate supplies both the name on the button and the id it compares with, so the two
// must come from the same element. With three candidates the text counts 3 and the button names
// only the first.
Callout callout(const std::vector<CrawlSession>& candidates, const NumberStyle& numbers)
{
    Callout made;
    made.title = "Compare with a competitor";
    if (candidates.empty()) {
        made.text = "Crawl a competitor\u2019s site, then lay it over every tab: their topics you don\u2019t cover, "
                    "their funnel, their pace.";
        made.button = "Crawl a competitor";
        return made;
    }
    made.text = "Lay " + counted(static_cast<std::int64_t>(candidates.size()), "other website", numbers) +
                " you\u2019ve crawled over every tab: their topics you don\u2019t cover, their funnel, their pace.";
    made.button = "Compare with " + strategycandidates::hostOrIt(candidates.front());
    made.compareWith = candidates.front().id;
    return made;
}

} // namespace

Model build(const StrategyLoaded& loaded, const std::vector<CrawlSession>& candidates, const StrategyStyle& style)
{
    // Precondition: loaded.data is set, since it is dereferenced without a check.
    const ContentStrategy& site = *loaded.data;
    const ContentStrategy* them = loaded.second();
    const ContentGaps* gaps = loaded.comparing() ? loaded.gaps.get() : nullptr;
    Model model;
    model.headline = {overviewLine(site, them, gaps, style.numbers),
                      std::string("Four questions, answered from ") + (them ? "the two crawls" : "this crawl") +
                          ". Open any card for the detail."};
    model.cards = {coverage(site, them, gaps, style.numbers), publishing(site, them, style.numbers),
                   freshness(site, them), funnel(site, them)};
    // A competitor with no topics of its own gets neither block: the list needs at least one
    // entry, and the invitation is for one site only.
    if (them && gaps && !gaps->b.only.empty()) {
        const auto& only = gaps->b.only;
        // The min keeps the end iterator inside the list. With 12 topics, 5 are copied and the
        // total 12 goes along; with exactly 5 no total is passed and showAllOpensTheirs stays
        // false.
        const std::vector<ContentGaps::TopicGap> first(only.begin(),
                                                       only.begin() + std::min(only.size(), addFirstRows));
        const bool more = only.size() > addFirstRows;
        model.addFirst = gaplists::topicGaps(
            first, *them, site.site,
            {"Topics to add first",
             them->site + "\u2019s largest topics that no title or heading on " + site.site + " mentions"},
            more ? std::optional<std::size_t>(only.size()) : std::nullopt, &site, style);
        model.showAllOpensTheirs = more;
    } else if (!them) {
        model.callout = callout(candidates, style.numbers);
    }
    return model;
}

} // namespace talvix::overviewtab
