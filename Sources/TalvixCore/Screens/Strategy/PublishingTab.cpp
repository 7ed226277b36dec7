/*
 * Computes everything the publishing tab shows: the headline, pace figures, month chart,
 * freshness, topic rankings, authors and pages new since the last crawl. build() reads the own
 * crawl, an optional competitor and a section filter; the filter narrows the own pace figures and
 * the one-site chart, while the rest covers the whole site. Two kinds of evidence are kept apart
 * throughout: dates the pages state themselves, and differences measured between two crawls. A
 * figure that cannot be known is shown as a dash, so that it is not mistaken for 0.
 */
#include "TalvixCore/Screens/Strategy/PublishingTab.h"

#include <numeric>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/Strategy/OverviewSentences.h"

namespace talvix::publishingtab {

namespace {

using strategyfigures::PairStat;
using strategyformat::counted;
using strategyformat::percent;
using Topic = ContentStrategy::Topic;

// emptyMonthsText names the 24 months in its own text, so the two have to change together.
constexpr int chartMonths = 24;
constexpr std::size_t pickerSections = 40;
constexpr std::size_t rankingRows = 8;
constexpr std::size_t updatedRows = 6;
constexpr std::size_t authorRows = 10;
constexpr std::size_t firstSeenSections = 6;

// The selected section's pages, when `section` names one.
ContentStrategy::PageList sectionPages(const ContentStrategy& strategy, const std::string& section)
{
    // No value means the whole site. A section name that is not in this strategy ends the same
    // way, so a stale filter falls back to all pages instead of an empty scope.
    if (section.empty()) return std::nullopt;
    for (const auto& one : strategy.sections)
        if (one.path == section) return one.pages;
    return std::nullopt;
}

// Gives the whole site the same form as a section's page list, so callers can run one loop for
// both: 3 pages give 0, 1, 2.
std::vector<std::size_t> allPages(const ContentStrategy& strategy)
{
    std::vector<std::size_t> pages(strategy.pages.size());
    std::iota(pages.begin(), pages.end(), std::size_t{0});
    return pages;
}

std::string gapText(const std::optional<double>& days, const NumberStyle& numbers)
{
    return days ? strategyformat::gap(*days, numbers) : "\u2014";
}

// The scope narrows only the own figures; the competitor's always cover its whole site.
std::vector<PairStat> paceFigures(const ContentStrategy& own, const ContentStrategy* other,
                                  const ContentStrategy::PageList& scope, const NumberStyle& numbers)
{
    const auto scopePages = scope ? *scope : allPages(own);
    // Counted afresh because own.datedPages covers the whole site. A section without dates must
    // show dashes even when other sections have them.
    std::int64_t dated = 0;
    for (const std::size_t index : scopePages)
        if (own.pages[index].published) ++dated;
    // Without a single first-publishing date the counts are unknown, not none: "—", as the
    // report prints them.
    const auto within = [&](int days) { return dated == 0 ? "\u2014" : numbers.count(own.published(days, scope)); };
    // Two kinds of nothing: no value when there is no competitor to show, and a dash when the
    // competitor gives no publishing dates.
    const auto theirs = [&](int days) -> std::optional<std::string> {
        if (!other) return std::nullopt;
        return other->datedPages == 0 ? "\u2014" : numbers.count(other->published(days));
    };
    const std::string note = "pages first published";
    std::vector<PairStat> figures = {
        {"Last 30 days", within(30), std::nullopt, note, theirs(30)},
        {"Last 90 days", within(90), std::nullopt, note, theirs(90)},
        {"Last 12 months", within(365), std::nullopt, note, theirs(365)},
    };
    const auto gap = own.medianGapDays(scope);
    // The unit is set only beside a number, so a missing gap is a bare dash. The competitor's
    // value is one string and carries "days" within it.
    PairStat typical{"Typical gap", gapText(gap, numbers), gap ? std::optional<std::string>("days") : std::nullopt,
                     std::string("median days between posts")};
    if (other) {
        const auto theirGap = other->medianGapDays();
        typical.them = theirGap ? strategyformat::gap(*theirGap, numbers) + " days" : "\u2014";
    }
    figures.push_back(typical);
    PairStat withDate{"Pages with a date",
                      numbers.count(dated) + " of " + numbers.count(static_cast<std::int64_t>(scopePages.size())),
                      std::nullopt, std::string("first-publishing date given")};
    if (other)
        withDate.them = numbers.count(other->datedPages) + " of " +
                        numbers.count(static_cast<std::int64_t>(other->pages.size()));
    figures.push_back(withDate);
    return figures;
}

std::string updatedShareText(const ContentStrategy& strategy)
{
    // The page count is tested first because updatesUnknown is false for a site without pages,
    // which would otherwise lead to a division by zero.
    if (strategy.pages.empty() || updatesUnknown(strategy)) return "\u2014";
    return percent(static_cast<double>(strategy.updated(365)) / static_cast<double>(strategy.pages.size()));
}

// These figures ignore the section filter. Updates that cannot be known give a dash, while a dated
// site with nothing changed this year gives a real 0.
std::vector<PairStat> freshnessFigures(const ContentStrategy& own, const ContentStrategy* other,
                                       const StrategyStyle& style)
{
    const auto& numbers = style.numbers;
    std::vector<PairStat> figures;
    PairStat updated{"Updated this year", updatesUnknown(own) ? "\u2014" : numbers.count(own.updated(365)),
                     std::nullopt, updatedShareText(own) + " of pages: a modified date in the last 12 months"};
    if (other)
        updated.them = updatesUnknown(*other) ? "\u2014"
                                              : numbers.count(other->updated(365)) + " (" + updatedShareText(*other) + ")";
    figures.push_back(updated);
    const auto age = own.medianAgeDays();
    PairStat median{"Median age", age ? numbers.count(*age) : "\u2014",
                    age ? std::optional<std::string>("days") : std::nullopt,
                    std::string("days since each dated page last changed")};
    if (other) {
        const auto theirs = other->medianAgeDays();
        median.them = theirs ? numbers.count(*theirs) + " days" : "\u2014";
    }
    figures.push_back(median);
    // Compares the own site with its own previous crawl, so there is no competitor figure. Without
    // a previous crawl the row stays and its note says how to get a value.
    PairStat changed{"Changed since the last crawl"};
    if (own.previousCrawl) {
        changed.value = numbers.count(own.changedCount());
        // The previous crawl started at an instant: its day is the user's.
        changed.note = "of " + counted(own.crawledBeforeCount(), "page", numbers) + " also crawled on " +
                       strategyformat::day(*own.previousCrawl, style.dates) + "; measured by Kelmar";
    } else {
        changed.value = "\u2014";
        changed.note = "crawl again to measure this";
    }
    figures.push_back(changed);
    // The two counters are added, so the total is right only while modifiedOnly leaves out the
    // pages already in datedPages.
    PairStat anyDate{"Pages with any date",
                     numbers.count(own.datedPages + own.modifiedOnly) + " of " +
                         numbers.count(static_cast<std::int64_t>(own.pages.size())),
                     std::nullopt, std::string("published or modified")};
    if (other)
        anyDate.them = numbers.count(other->datedPages + other->modifiedOnly) + " of " +
                       numbers.count(static_cast<std::int64_t>(other->pages.size()));
    figures.push_back(anyDate);
    return figures;
}

// Turns topics into rows in the order they arrive; nothing is sorted here. The value callable
// makes the text on the right of each row, which lets one function serve page counts, new-page
// counts and months. The empty text is stored only when there are no topics at all.
template <typename Value>
Ranking ranking(strategyfigures::CardTitle title, const std::vector<Topic>& topics, Value value, StrategyTone tone,
                std::string empty)
{
    Ranking made{std::move(title)};
    made.tone = tone;
    if (topics.empty()) made.empty = std::move(empty);
    for (std::size_t i = 0; i < topics.size() && i < rankingRows; ++i)
        made.rows.push_back({topics[i].id(), topics[i].name, value(topics[i])});
    return made;
}

const char* const noRecent = "No topic has two or more pages from the last 90 days.";
const char* const noNew = "No topic started in the last year.";

} // namespace

// Pages that give no date at all cannot tell of updates, as the overview says: unknown, not
// none. A site without pages has none to tell of.
bool updatesUnknown(const ContentStrategy& strategy)
{
    // 50 pages without any date give true; 50 pages with one dated page give false, and so do 0
    // pages. Callers that divide by the page count must therefore test for an empty site
    // themselves.
    return !strategy.pages.empty() && strategy.datedAtAll() == 0;
}

// The cases go from the strongest evidence to the weakest: a comparison of both sites, then the
// own publishing dates, then what a previous crawl measured, and last the advice to crawl again.
std::string headlineSentence(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers)
{
    // A figure of 0 is said in words, or the clause that would carry it is left out.
    if (other) {
        // The overview's publishing card uses the same sentence, so both tabs state one finding.
        // It comes without a full stop, and the returns below finish it in their own way.
        const auto line = overviewsentences::pacingLine(own, other, numbers);
        // Without dates on one side there is nothing to set against the other.
        if (own.datedPages == 0 || other->datedPages == 0) return line + ".";
        const auto mine = own.published(365);
        const auto theirs = other->published(365);
        if (mine == 0 && theirs == 0) return "Neither site published a new page in the last 12 months.";
        // Counts of 0 and 12 read "no new pages against 12", and counts of 1 and 0 read "1 new
        // page against none". Both being 0 was handled above, so "no" never meets "none".
        return line + ": " + (mine == 0 ? std::string("no") : numbers.count(mine)) + " new " +
               (mine == 1 ? "page" : "pages") + " against " + (theirs == 0 ? std::string("none") : numbers.count(theirs)) +
               " in the last 12 months.";
    }
    if (own.datedPages > 0) {
        const auto recent = own.published(90);
        const auto yearly = own.published(365);
        // An empty year also means an empty 90 days, so one test covers both. Past it, 30 pages in
        // the year and none recently give "no pages" followed by a rate of 30 / 12 = 2.5 a month.
        if (yearly == 0) return own.site + " published no pages in the last 12 months.";
        return own.site + " published " + (recent == 0 ? std::string("no pages") : counted(recent, "page", numbers)) +
               " in the last 90 days, about " + strategyformat::rate(static_cast<double>(yearly) / 12.0, numbers) +
               " a month over the year.";
    }
    // Without dates only the comparison of two crawls can tell what is new. firstSeenCount means
    // something only after a previous crawl, so that is tested first.
    std::string sentence = own.site + " gives no publishing dates";
    if (!own.previousCrawl) return sentence + "; crawl it again later to see what\u2019s new.";
    if (own.firstSeenCount() == 0) return sentence + ", and no page is new since the previous crawl.";
    return sentence + ", but " + counted(own.firstSeenCount(), "page", numbers) + " appeared since the previous crawl.";
}

// Explains where the dates come from, with this crawl's own numbers filled in. The closing clauses
// depend on how sitemap dates were treated and on whether there is a previous crawl.
std::string dateNote(const ContentStrategy& strategy, const NumberStyle& numbers)
{
    std::string note = "First-publishing dates are what each page says in its structured data, its article meta "
                       "tags or an article\u2019s <time> element: ";
    note += numbers.count(strategy.datedPages) + " of " + numbers.count(static_cast<std::int64_t>(strategy.pages.size())) +
            " pages " + (strategy.datedPages == 1 ? "gives" : "give");
    note += " one. Updates use the page\u2019s own modified date";
    // Ignored sitemap dates are tested first, so the note never says they were both left out and
    // used. The text so far has no full stop, and each branch supplies the end of the sentence.
    if (strategy.sitemapDatesIgnored)
        note += ". Sitemap lastmod was left out because most URLs share one date, which is usually the day the sitemap "
                "was built.";
    else if (strategy.sitemapDatesUsed >= 1)
        note += ", else its sitemap lastmod (" + numbers.count(strategy.sitemapDatesUsed) + " pages).";
    else
        note += ".";
    if (strategy.previousCrawl)
        note += " \u201CNew\u201D and \u201Cchanged\u201D compare this crawl with the previous one of the same project, "
                "which Kelmar measured itself.";
    return note;
}

// A positive count means dates exist but lie outside the charted months; 0 means there are none to
// chart. Pass the count for the pages being charted, not for the whole site.
std::string emptyMonthsText(std::int64_t datedPages)
{
    return datedPages > 0 ? "No dated page in the last 24 months."
                          : "No page here gives a publishing date. Crawl the site again later: pages that "
                            "weren\u2019t there before are marked new.";
}

Model build(const StrategyLoaded& loaded, const StrategyFilters& filters, const StrategyStyle& style)
{
    const ContentStrategy& own = *loaded.data;
    const ContentStrategy* other = loaded.second();
    const auto& numbers = style.numbers;
    // Resolved once and shared by the pace figures, the one-site chart and the empty-chart text,
    // so these agree on which pages they describe.
    const auto scope = sectionPages(own, filters.section);
    Model model;
    model.headline = {headlineSentence(own, other, numbers), dateNote(own, numbers)};
    model.pace = paceFigures(own, other, scope, numbers);

    if (other) {
        model.legend = {{"You \u00B7 first published", StrategyTone::accent},
                        {other->site + " \u00B7 first published", StrategyTone::rival}};
        // When comparing, both charts cover the whole site over the same number of months. The
        // picker and model.section are left at their defaults.
        model.months = own.months(chartMonths);
        model.rivalMonths = other->months(chartMonths);
    } else {
        model.legend = {{"First published", StrategyTone::accent}, {"Updated", StrategyTone::accent, 0.32}};
        model.picker.push_back({"Every section", ""});
        for (const auto& section : own.sections) {
            // The picker already holds "Every section", so a size above 40 means 40 real sections
            // are in. Sections without a dated page are skipped and use up no place.
            if (model.picker.size() > pickerSections) break;
            if (section.dated > 0)
                model.picker.push_back({section.path + " \u00B7 " + numbers.count(section.dated), section.path});
        }
        model.section = filters.section;
        model.months = own.months(chartMonths, scope);
    }
    // The month lists stay in the model either way; monthsEmpty is set in addition when the scan
    // finds nothing.
    bool anyMonth = false;
    for (const auto& month : model.months)
        anyMonth = anyMonth || month.published > 0 || month.updated > 0;
    if (model.rivalMonths)
        for (const auto& month : *model.rivalMonths)
            anyMonth = anyMonth || month.published > 0;
    if (!anyMonth) {
        // Counted within the selected section, so a section without dates gets the advice to crawl
        // again even if the rest of the site is dated.
        std::int64_t dated = 0;
        const auto scopePages = scope ? *scope : allPages(own);
        for (const std::size_t index : scopePages)
            if (own.pages[index].published) ++dated;
        model.monthsEmpty = emptyMonthsText(dated);
    }

    model.freshness = freshnessFigures(own, other, style);
    const auto refreshed = own.refreshedTopics();
    // Bars are relative to the first topic: 8 and 2 updated pages give 1 and 0.25, which relies on
    // refreshedTopics putting the largest first. A first value of 0 or 1 uses a scale of 1, so
    // nothing is divided by zero.
    const double scale =
        refreshed.empty() || refreshed.front().updated < 2 ? 1 : static_cast<double>(refreshed.front().updated);
    for (std::size_t i = 0; i < refreshed.size() && i < updatedRows; ++i)
        model.updatedMost.push_back({refreshed[i].name, static_cast<double>(refreshed[i].updated) / scale,
                                     numbers.count(refreshed[i].updated) + " of " +
                                         numbers.count(static_cast<std::int64_t>(refreshed[i].pages.size()))});

    // These three make the right-hand text of the rankings below, and the competitor's lists reuse
    // the first two so that both sites read alike.
    const auto recentValue = [&](const Topic& topic) { return "+" + numbers.count(topic.recent); };
    const auto datedValue = [&](const Topic& topic) { return counted(topic.dated, "page", numbers); };
    const auto quietValue = [&](const Topic& topic) {
        // The month is formatted in UTC, so a date near midnight on the first of a month does not
        // slip into the neighbouring month in the user's time zone. The crawl day below uses the
        // user's own setting.
        return topic.newest ? strategyformat::month(*topic.newest, style.dates.inUTC()) : std::string();
    };
    model.rankings = {
        ranking({"Recent focus", "new pages, last 90 days"}, own.recentFocus(), recentValue, StrategyTone::ok, noRecent),
        ranking({"Started in the last year", "first page under a year old"}, own.newTopics(), datedValue,
                StrategyTone::accentInk, noNew),
        ranking({"Gone quiet", "nothing new for a year"}, own.quietTopics(), quietValue, StrategyTone::ink3,
                "Every dated topic has a page from the last year."),
    };
    // The competitor gets the first two lists only; "Gone quiet" is shown for the own site alone.
    if (other) {
        model.rivalRankings = {
            ranking({other->site + ": recent focus", "new pages, last 90 days"}, other->recentFocus(), recentValue,
                    StrategyTone::rival, noRecent),
            ranking({other->site + ": started in the last year", "first page under a year old"}, other->newTopics(),
                    datedValue, StrategyTone::rival, noNew),
        };
    }

    if (own.authors.empty()) model.authorsEmpty = "No page names an author in structured data or an author meta tag.";
    for (std::size_t i = 0; i < own.authors.size() && i < authorRows; ++i) {
        const auto& author = own.authors[i];
        AuthorRow row{author.name, text::joined(author.sections, ", "), counted(author.pages, "page", numbers)};
        // The flag is stored beside the text so that a view need not compare the string with a
        // dash to learn whether there are recent pages.
        row.hasRecent = author.recent >= 1;
        row.recent = row.hasRecent ? "+" + numbers.count(author.recent) + " recent" : "\u2014";
        model.authors.push_back(std::move(row));
    }

    // Filled only when there is an earlier crawl to compare with. With one but no new pages the
    // block still appears, showing a count of 0 and no link.
    if (own.previousCrawl) {
        FirstSeen seen;
        seen.title = {"Seen for the first time", "measured by Kelmar, not the site\u2019s dates"};
        std::vector<std::string> sections;
        std::optional<std::string> first;
        // Collects one section entry for each new page, so the list's length is the total and
        // counted() gives the breakdown. Entries /blog, /blog and /docs give a value of 3, with 2
        // for /blog and 1 for /docs.
        for (const auto& page : own.pages) {
            if (!page.firstSeen) continue;
            // The first new page in crawl order becomes the one to open; it stays unset when no
            // page is new.
            if (!first) first = page.url;
            sections.push_back(page.section);
        }
        seen.label = "Pages new since " + strategyformat::day(*own.previousCrawl, style.dates);
        seen.value = numbers.count(static_cast<std::int64_t>(sections.size()));
        seen.note = "not in the previous crawl of this project";
        seen.tone = sections.empty() ? StrategyTone::ink : StrategyTone::ok;
        const auto counts = ContentStrategy::counted(sections);
        // Only the section rows are cut at the limit. The total above still counts every new page,
        // so the rows can add up to less.
        for (std::size_t i = 0; i < counts.size() && i < firstSeenSections; ++i)
            seen.sections.push_back({counts[i].first, numbers.count(counts[i].second)});
        seen.open = first;
        model.firstSeen = std::move(seen);
    }
    return model;
}

} // namespace talvix::publishingtab
