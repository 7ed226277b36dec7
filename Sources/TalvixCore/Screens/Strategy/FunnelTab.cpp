/*
 * Turns the loaded strategy of the open site, and of a second site while comparing, into the texts
 * and page lists of the funnel screen. `build` fills one `Model`: the headline first, then either
 * a single empty text or the stage rows, the outside buttons and the two page cards.
 * `headlineSentence` works from stage shares alone and falls back to one-site wording when the
 * second site has no funnel pages. Nothing is kept between calls, so a changed filter needs a new
 * `build`.
 */
#include "TalvixCore/Screens/Strategy/FunnelTab.h"

#include <cmath>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::funneltab {

namespace {

using Stage = ContentStrategy::Stage;
using strategyformat::counted;
using strategyformat::percent;

// Fixed text: nothing here reads the rules from the code that sorts pages, so a changed sorting
// rule needs its wording changed here too.
const char* const rulesNote =
    "Buying: pricing, plans, demo, trial, sign-up, shop and product addresses, or Product or Offer structured data. "
    "Comparing: titles with \u201Cvs\u201D, \u201Calternative\u201D, \u201Ccompare\u201D, \u201Cbest \u2026\u201D, "
    "\u201Ctop 10\u201D, \u201Creview of\u201D or \u201Ccase study\u201D, or such addresses. Learning: titles with "
    "\u201Chow to\u201D, \u201Cwhat is\u201D, \u201Cguide\u201D, \u201Ctips\u201D or a question, blog and guide "
    "addresses, or Article and HowTo structured data. Each page shows the rule that sorted it.";

std::string lowerName(Stage stage)
{
    return text::lowercased(toString(stage));
}

std::int64_t countIn(const ContentStrategy& strategy, Stage stage)
{
    return static_cast<std::int64_t>(strategy.pagesIn(stage).size());
}

// Builds the sentence from two counts. With n = 1 and m = 2 it ends "1 page is a company, help or
// legal page and 2 matched no rule."; with n = 0 and m = 5 it ends ", and none is a company, help
// or legal page."
std::string emptyText(const ContentStrategy& own, const NumberStyle& numbers)
{
    const std::int64_t n = countIn(own, Stage::other);
    const std::int64_t m = countIn(own, Stage::unsorted);
    const std::string lead = "No page on " + own.site + " matched a funnel rule";
    // Counts of 0 are left out: the sentence names only what is there.
    if (n == 0) return lead + (m > 0 ? ", and none is a company, help or legal page." : ".");
    std::string text = lead + ". " + counted(n, "page", numbers) + (n == 1 ? " is a" : " are") +
                       " company, help or legal " + (n == 1 ? "page" : "pages");
    return text + (m > 0 ? " and " + numbers.count(m) + " matched no rule." : ".");
}

} // namespace

// Picks the first finding that applies: no funnel pages, then for one site an empty stage, a thin
// stage or an even spread, and for two sites the stage where their shares differ most. The first
// test must stay first, because the later ones compare shares of the funnel.
std::string headlineSentence(const ContentStrategy& own, const ContentStrategy* other)
{
    if (own.funnelPages() == 0) return "No page matched a funnel rule.";
    if (!other || other->funnelPages() == 0) {
        // Finds the stage with the smallest share. The strict comparison lets the earlier entry of
        // `stages::funnel` win a tie.
        Stage pinch = stages::funnel[0];
        for (const Stage stage : stages::funnel)
            if (own.share(stage) < own.share(pinch)) pinch = stage;
        const std::string name = lowerName(pinch);
        if (countIn(own, pinch) == 0) {
            if (pinch == Stage::buying)
                return own.site + " has no buying pages: nothing turns learning and comparing into a sale.";
            const char* between = pinch == Stage::learning ? "the site and its buying pages" : "learning and buying";
            return own.site + " has no " + name + " pages: nothing sits between " + between + ".";
        }
        // The stage has at least one page here, so this is thin rather than empty. A share of 0.05
        // is reported as a pinch, 0.1 is not.
        if (own.share(pinch) < 0.1)
            return "The funnel pinches at " + name + ": only " + percent(own.share(pinch)) + " of " + own.site +
                   "\u2019s funnel pages are " + name + " pages.";
        const auto leading = own.leadingOn(Stage::learning);
        // The test on `of` keeps the division from running with a zero divisor.
        const double lead =
            leading.of > 0 ? static_cast<double>(leading.count) / static_cast<double>(leading.of) : 0.0;
        if (leading.count == 0)
            return own.site + " spreads its pages across all three stages, but none of its learning pages lead on.";
        return own.site + " spreads its pages across all three stages, and " + percent(lead) +
               " of its learning pages lead on.";
    }
    const Stage widest = strategyfigures::widestStageGap(own, *other);
    const double mine = own.share(widest);
    const double theirs = other->share(widest);
    // Equal shares count as "You put". With mine 0.2 and theirs 0.5 the other site is named first
    // with its 50%, against 20% for you.
    const bool theyLead = theirs > mine;
    return (theyLead ? other->site + " puts " : std::string("You put ")) + percent(std::max(mine, theirs)) +
           " of the funnel into " + lowerName(widest) + " pages, against " + percent(std::min(mine, theirs)) +
           " for " + (theyLead ? std::string("you") : other->site) + ".";
}

// `loaded.data` must point to a strategy, as it is dereferenced at once. `second()` may give null,
// which leaves `rival`, the second legend entry and the "vs" texts unset.
Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style)
{
    const ContentStrategy& own = *loaded.data;
    const ContentStrategy* other = loaded.second();
    const auto& numbers = style.numbers;
    Model model;
    model.headline = {headlineSentence(own, other),
                      "Each page is sorted by rules on its address, title and structured data. \u201CLead on\u201D "
                      "counts links in the page\u2019s content, not the menu or footer."};
    // Returns with just the headline and the empty text set, even if the other site has funnel
    // pages. Every other field keeps its default, so a reader of the model has to check `empty`
    // first.
    if (own.funnelPages() == 0) {
        model.empty = emptyText(own, numbers);
        return model;
    }
    model.you = funnelfigures::Side::of(own);
    if (other) model.rival = funnelfigures::Side::of(*other);
    model.legend.push_back({other ? "You \u00B7 " + own.site : own.site, StrategyTone::accent});
    if (other) model.legend.push_back({other->site, StrategyTone::rival, 1, true});
    for (const Stage stage : stages::funnel) {
        // The braces fill the first four members of `StageRow` by position, so reordering that
        // struct would put texts in the wrong fields.
        StageRow row{stage, toString(stage), std::string(stages::shortName(stage)), numbers.count(countIn(own, stage))};
        if (other) row.vs = "vs " + numbers.count(countIn(*other, stage));
        row.detail = stages::detail(stage);
        // Buying is the last stage and has no later one to link to, so its `lead` stays unset.
        if (stage != Stage::buying) {
            const auto leading = own.leadingOn(stage);
            // Separates a stage without pages from one whose pages don't link on; otherwise the
            // text reads like "3 of 12 link on to a later stage".
            row.lead = leading.of == 0      ? "no pages"
                       : leading.count == 0 ? "no page links on to a later stage"
                                            : numbers.count(leading.count) + " of " + numbers.count(leading.of) +
                                                  " link on to a later stage";
        }
        row.selected = filters.stage == stage;
        model.stages.push_back(std::move(row));
    }
    // These two groups lie outside the funnel but share the one stage filter with the rows above,
    // so choosing one of them leaves all funnel rows unselected.
    for (const Stage stage : {Stage::other, Stage::unsorted}) {
        std::string line = toString(stage) + " \u00B7 " + numbers.count(countIn(own, stage));
        if (other) line += " vs " + numbers.count(countIn(*other, stage));
        model.outside.push_back({stage, line, std::string(stages::detail(stage)), filters.stage == stage});
    }
    model.stagePages.title = {toString(filters.stage) + " pages", "most linked first, with the rule that sorted each"};
    // Follows the filter, so it can also list pages outside the funnel. Both cards list pages of
    // the open site alone.
    model.stagePages.pages = strategyfigures::mostLinkedFirst(own, own.pagesIn(filters.stage));
    if (model.stagePages.pages.empty()) model.stagePages.empty = "No page here.";
    model.deadEnds.pages = strategyfigures::mostLinkedFirst(own, own.deadEnds());
    // The title counts the list, so the pages have to be filled in before it.
    model.deadEnds.title = {"Dead ends \u00B7 " + numbers.count(static_cast<std::int64_t>(model.deadEnds.pages.size())),
                            "learning and comparing pages with no content link to a later stage"};
    if (model.deadEnds.pages.empty())
        model.deadEnds.empty = "None: every learning and comparing page links on to a later stage.";
    model.note = rulesNote;
    return model;
}

} // namespace talvix::funneltab
