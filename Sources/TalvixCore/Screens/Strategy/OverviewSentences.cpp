/*
 * Writes the short findings of the strategy overview, each function giving one sentence for one
 * site or for two. The comparing sentences build on the rates and shares at the top, and `ratio`
 * puts two rates into words. Most of the case order serves one aim: missing dates or pages must
 * not read as a real zero. For the lines that take both, competitor and gaps have to be present
 * together, or the one-site wording is used.
 */
#include "TalvixCore/Screens/Strategy/OverviewSentences.h"

#include <cmath>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

namespace talvix::overviewsentences {

namespace {

using strategyformat::counted;
using strategyformat::percent;

// Shows a dash for a site without pages, which keeps "nothing to measure" apart from a true 0%.
std::string shareText(const std::optional<double>& share)
{
    return share ? percent(*share) : "\u2014";
}

// Changes ASCII capitals only and leaves other bytes alone, so UTF-8 text stays intact.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Averages over the whole year: 30 pages in 365 days give 2.5 a month, even if all appeared in one
// week.
double monthlyRate(const ContentStrategy& site)
{
    return static_cast<double>(site.published(365)) / 12.0;
}

std::optional<double> updatedShare(const ContentStrategy& site)
{
    if (site.pages.empty()) return std::nullopt;
    return static_cast<double>(site.updated(365)) / static_cast<double>(site.pages.size());
}

std::optional<double> datedShare(const ContentStrategy& site)
{
    if (site.pages.empty()) return std::nullopt;
    return static_cast<double>(site.datedPages + site.modifiedOnly) / static_cast<double>(site.pages.size());
}

// Expects the larger rate first; a swapped pair would give a quotient below 1 and read "about". 25
// against 10 gives "2.5×", 14.3 against 1 gives "14×", and 1.1 against 1 gives "about". The test
// for zero comes first because it guards the division.
std::string ratio(double larger, double smaller, const NumberStyle& numbers)
{
    if (smaller <= 0) return larger > 0 ? "far more" : "about";
    const double r = larger / smaller;
    if (r < 1.15) return "about";
    if (r < 10) return decimalNumber(r, 1, numbers.grouping, Fraction::trimmed) + "\u00D7";
    return std::to_string(strategyformat::rounded(r)) + "\u00D7";
}

// `gaps` must be built with `site` as side a and `competitor` as side b, since `b.only` is read as
// the topics the open site lacks.
std::string overviewLine(const ContentStrategy& site, const ContentStrategy* competitor, const ContentGaps* gaps,
                         const NumberStyle& numbers)
{
    if (!competitor || !gaps) {
        const std::string sized = site.site + " has " +
                                  counted(static_cast<std::int64_t>(site.pages.size()), "page", numbers) + " on " +
                                  counted(static_cast<std::int64_t>(site.topics.size()), "topic", numbers);
        // Pages that give no date say nothing of when they were published, not that none was.
        if (site.datedPages == 0) return sized + ", and no page gives a publishing date.";
        return sized + ", and published " + numbers.count(site.published(365)) + " of them in the last 12 months.";
    }
    const double mine = monthlyRate(site);
    const double theirs = monthlyRate(*competitor);
    std::string clause;
    // Speaks of pace only when both sites published and the competitor is faster. At 6 against 2.4
    // a month the clause says "2.5×"; otherwise it stays empty and the sentence covers topics
    // alone.
    if (mine > 0 && theirs > 0 && theirs > mine)
        clause = ", and publishes " + ratio(theirs, mine, numbers) + " as often as you";
    if (!gaps->b.only.empty()) {
        return competitor->site + " covers " +
               counted(static_cast<std::int64_t>(gaps->b.only.size()), "topic", numbers) + " you don\u2019t" + clause +
               ".";
    }
    return "You cover every topic " + competitor->site + " has" + clause + ".";
}

std::string coverageLine(const ContentStrategy& site, const ContentStrategy* competitor, const ContentGaps* gaps,
                         const NumberStyle& numbers)
{
    if (!competitor || !gaps) {
        const auto topics = static_cast<std::int64_t>(site.topics.size());
        // Up to four topics all fit in the card, so the plain count is enough; "largest of" starts
        // at five.
        if (site.topics.size() <= coverageTopics) return counted(topics, "topic", numbers);
        return "The " + numbers.count(static_cast<std::int64_t>(coverageTopics)) + " largest of " +
               counted(topics, "topic", numbers);
    }
    // Decided by the competitor's extra topics alone, so topics that only the open site has go
    // unmentioned in this case.
    if (gaps->b.only.empty()) return "You cover every topic " + competitor->site + " has";
    return "They cover " + counted(static_cast<std::int64_t>(gaps->b.only.size()), "topic", numbers) +
           " you don\u2019t; you cover " + numbers.count(static_cast<std::int64_t>(gaps->a.only.size())) +
           " they don\u2019t";
}

std::string pacingLine(const ContentStrategy& site, const ContentStrategy* competitor, const NumberStyle& numbers)
{
    if (!competitor) {
        if (site.datedPages == 0) return "No page gives a publishing date";
        return strategyformat::rate(monthlyRate(site), numbers) + " new pages a month over the last year";
    }
    // Both date checks come before the rates: a site without publishing dates would otherwise pass
    // for one that published nothing.
    if (competitor->datedPages == 0) return competitor->site + " gives no publishing dates to compare";
    if (site.datedPages == 0) return "Your site gives no publishing dates to compare";
    const double theirs = monthlyRate(*competitor);
    const double mine = monthlyRate(site);
    // A side that published nothing has no multiple to be compared by.
    if (theirs > 0 && mine <= 0) return "They publish far more often than you";
    // With these two cases gone, either both rates are above zero or both are zero. `ratio`
    // answers "far more" for a single zero, which would not fit before "as often as".
    if (mine > 0 && theirs <= 0) return "You publish far more often than they do";
    // Equal rates land here and read "about as often as you", also when both are zero. The last
    // line swaps the arguments to keep the larger rate first.
    if (theirs >= mine) return "They publish " + ratio(theirs, mine, numbers) + " as often as you";
    return "You publish " + ratio(mine, theirs, numbers) + " as often as they do";
}

std::string freshLine(const ContentStrategy& site, const ContentStrategy* competitor)
{
    if (!competitor) {
        // Checked before the share, because without any dates the share of updated pages would say
        // nothing about updates. While comparing, this check is not made and each side shows its
        // share or a dash.
        if (site.datedPages + site.modifiedOnly == 0) return "Pages give no dates, so updates can\u2019t be read";
        return shareText(updatedShare(site)) + " of pages were updated in the last 12 months";
    }
    return "Updated this year: " + shareText(updatedShare(site)) + " of your pages, " +
           shareText(updatedShare(*competitor)) + " of theirs";
}

// Chooses its case much as `funneltab::headlineSentence` does, with the same tie rule and the same
// 0.1 limit; changing one alone would let the two screens disagree about the same site.
std::string funnelLine(const ContentStrategy& site, const ContentStrategy* competitor)
{
    using Stage = ContentStrategy::Stage;
    if (site.funnelPages() < 1) return "No page matched a funnel rule";
    if (!competitor || competitor->funnelPages() < 1) {
        Stage thinnest = stages::funnel[0];
        for (const Stage stage : stages::funnel)
            if (site.share(stage) < site.share(thinnest)) thinnest = stage;
        // Covers an empty stage as well, which reads as 0% here instead of getting a sentence of
        // its own.
        if (site.share(thinnest) < 0.1)
            return "Thin at " + lower(toString(thinnest)) + ": " + percent(site.share(thinnest)) + " of funnel pages";
        return "Pages spread across all three stages";
    }
    // Reached only when both sites have funnel pages, so both shares describe a real funnel.
    const Stage widest = strategyfigures::widestStageGap(site, *competitor);
    return std::string(toString(widest)) + " pages: " + percent(site.share(widest)) + " of your funnel, " +
           percent(competitor->share(widest)) + " of theirs";
}

} // namespace talvix::overviewsentences
