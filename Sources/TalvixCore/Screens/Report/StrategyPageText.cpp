/*
 * Turns a content-strategy analysis into the finished words, bar fractions and ink colours of five
 * report pages, returned as plain structs with no drawing done. The page builders only read their
 * arguments and share no state, so none depends on another having run. For a ranked list, a
 * builder caps the rows, finds a scale of at least 1, then has fractionOf divide each row's page
 * count by it. The list order handed in by the strategy decides which rows survive the cap, and
 * for topics, sections and recent focus also which row sets the full bar. Unknown figures become a
 * dash instead of a zero.
 */
#include "TalvixCore/Screens/Report/StrategyPageText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "TalvixCore/Foundation/Support/EnumText.h"
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

namespace talvix::ReportText {

namespace {

using Stage = ContentStrategy::Stage;
using Topic = ContentStrategy::Topic;

std::string lowered(std::string text)
{
    // The cast to unsigned char is required: tolower is undefined for negative values, and the
    // bytes of non-ASCII text are negative where char is signed.
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string pagesText(const ReportContent& c, std::int64_t count) { return counted(c, count, "page", "pages"); }

std::int64_t sizeOf(const std::vector<std::size_t>& items) { return static_cast<std::int64_t>(items.size()); }

double fractionOf(std::int64_t part, std::int64_t largest)
{
    // There is no guard here, so largest must not be 0; callers hold their scale to at least 1.
    // The result stays within 0 to 1 only while part is no greater than largest: 3 pages against
    // 12 give 0.25.
    return static_cast<double>(part) / static_cast<double>(largest);
}

std::string recentText(const ReportContent& c, std::int64_t recent)
{
    return "+" + c.count(recent) + " in 90 days";
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty, since an empty one matches at
    // every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int utcMonth(Date date)
{
    // Rounding down instead of cutting off the fraction keeps times before 1970 in the right
    // month: -0.5 becomes -1, still December 1969, where a plain cast would give 0, which is
    // January 1970.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // tm_mon counts from 0, so January comes back as 1, the value monthLabels tests for.
    return parts.tm_mon + 1;
}

} // namespace

std::string compact(const ReportContent& c, std::int64_t count)
{
    return strategyformat::compact(count, NumberStyle{c.numbers});
}

std::string monthYear(Date date, const DateStyle& dates) { return strategyformat::month(date, dates.inUTC()); }

std::int64_t monthsPeak(const std::vector<ContentStrategy::Month>& months)
{
    std::int64_t peak = 0;
    // Published and updated counts compete separately and are not added up: months of 3 published
    // and 5 updated, then 4 and 2, peak at 5. The two counts of a month can thus be drawn as
    // separate bars on one scale.
    for (const auto& month : months) peak = std::max({peak, month.published, month.updated});
    // The floor of 1 lets an empty or all-zero series still serve as a divisor.
    return std::max<std::int64_t>(peak, 1);
}

std::string peakLine(const ReportContent& c, std::int64_t peak)
{
    return c.count(peak) + " a month";
}

double monthBarHeight(std::int64_t count, std::int64_t peak)
{
    if (count <= 0) return 0;
    // With a peak of 200, a count of 100 gives 85 points, while a count of 1 gives 0.85 and is
    // raised to 2 so that it stays visible. The peak is held to 1 again here because a caller may
    // pass one that did not come from monthsPeak.
    return std::max(static_cast<double>(count) * 170 / static_cast<double>(std::max<std::int64_t>(peak, 1)), 2.0);
}

std::vector<std::string> monthLabels(const std::vector<ContentStrategy::Month>& months, const DateStyle& dates)
{
    const DateStyle utc = dates.inUTC();
    std::vector<std::string> labels;
    labels.reserve(months.size());
    for (std::size_t i = 0; i < months.size(); ++i) {
        // Skipped months still get an empty label, so labels and months share their indexes.
        if (i % 3 != 0) {
            labels.emplace_back();
            continue;
        }
        std::string label = localdate::format(months[i].start, utc, "MMM");
        // The year shows only on months that get a label at all. A series starting in April reads
        // April with its year, July, October, then January with its year; one starting in March
        // never labels a January, so only its first label carries a year.
        if (i == 0 || utcMonth(months[i].start) == 1) label += " \u2019" + localdate::format(months[i].start, utc, "yy");
        labels.push_back(std::move(label));
    }
    return labels;
}

TopicsPageText topicsPage(const ReportContent& c, const ContentStrategy& s)
{
    TopicsPageText out;
    out.lead = pagesText(c, static_cast<std::int64_t>(s.pages.size())) + " and " + compact(c, s.totalWords()) +
               " words across " + counted(c, static_cast<std::int64_t>(s.sections.size()), "section", "sections") +
               ". The largest topics below come from the site\u2019s own folders, category pages and breadcrumbs first, "
               "then from phrases its titles and headings repeat.";
    // A topic counts as structural when its source is anything but a repeated phrase, so a new
    // source added to the enum is counted here without a change.
    const auto structural = std::count_if(s.topics.begin(), s.topics.end(),
                                          [](const Topic& t) { return t.source != Topic::Source::phrase; });
    std::vector<std::int64_t> words;
    words.reserve(s.pages.size());
    for (const auto& page : s.pages) words.push_back(page.words);
    out.figures = {
        {c.count(static_cast<std::int64_t>(s.topics.size())), "topics",
         (structural == 0 ? std::string("none") : c.count(structural)) + " from the site\u2019s structure"},
        {c.count(ContentStrategy::median(std::move(words))), "words on a typical page", "the median of every page"},
        {c.count(s.questionCount()), "questions answered", "headings phrased as questions"},
    };
    const std::size_t listed = std::min<std::size_t>(s.topics.size(), 12);
    // The first topic sets the full bar, which relies on the strategy listing topics with the most
    // pages first. If the first has 40 pages, one with 10 gets 0.25. An empty list or a first
    // topic without pages falls back to 1.
    const std::int64_t largest = listed == 0 ? 1 : std::max<std::int64_t>(sizeOf(s.topics[0].pages), 1);
    for (std::size_t k = 0; k < listed; ++k) {
        const auto& topic = s.topics[k];
        // Only structural topics name their origin; a phrase topic gets a fixed wording instead.
        const std::string detail = topic.source == Topic::Source::phrase
                                       ? "in titles and headings"
                                       : lowered(toString(topic.source)) + " \u00B7 " + topic.origin;
        // The closing note prefers recent pages and falls back to the median word count when none
        // is recent, so neighbouring rows can show different kinds of figures.
        out.rows.push_back(
            {topic.name, detail, fractionOf(sizeOf(topic.pages), largest), pagesText(c, sizeOf(topic.pages)),
             topic.recent > 0 ? recentText(c, topic.recent) : c.count(topic.medianWords) + " words", ReportInk::teal});
    }
    return out;
}

SectionsPageText sectionsPage(const ReportContent& c, const ContentStrategy& s, const DateStyle& dates)
{
    SectionsPageText out;
    const bool templated = !s.templates.empty();
    out.lead = templated ? "Where the pages sit, and the page types the site repeats: folders whose titles share one shape, "
                           "often made from a template or a database."
                         : "Where the pages sit, by the first folder of each address.";
    // Without templates up to 16 sections are listed; with them only 9, as up to 8 template rows
    // follow on the same page.
    const std::size_t listed = std::min<std::size_t>(s.sections.size(), templated ? 9 : 16);
    const std::int64_t largest = listed == 0 ? 1 : std::max<std::int64_t>(sizeOf(s.sections[0].pages), 1);
    for (std::size_t k = 0; k < listed; ++k) {
        const auto& section = s.sections[k];
        out.sections.push_back({section.path,
                                "median " + c.count(section.medianWords) + " words \u00B7 " + c.count(section.indexable) +
                                    " indexable",
                                fractionOf(sizeOf(section.pages), largest), pagesText(c, sizeOf(section.pages)),
                                section.newest ? "newest " + monthYear(*section.newest, dates) : "undated",
                                ReportInk::teal});
    }
    if (templated) {
        out.templates.emplace();
        for (std::size_t k = 0; k < std::min<std::size_t>(s.templates.size(), 8); ++k) {
            const auto& made = s.templates[k];
            // The shape marks its changing part as {x}; each one is printed as the ellipsis that
            // templatesNote explains.
            out.templates->push_back({made.pattern, replacedAll(made.shape, "{x}", "\u2026"), pagesText(c, sizeOf(made.pages))});
        }
    }
    return out;
}

std::string medianGapText(const ReportContent& c, std::optional<double> days)
{
    if (!days) return "\u2014";
    // This is tested before rounding, so 0.6 days reads as less than a day and not as 1 day. A gap
    // of exactly 0 lands here too, while an absent one has already returned the dash.
    if (*days < 1) return "<1 day";
    return counted(c, strategyformat::rounded(*days), "day", "days");
}

PublishingPageText publishingPage(const ReportContent& c, const ContentStrategy& s, const DateStyle& dates)
{
    PublishingPageText out;
    const auto pages = static_cast<std::int64_t>(s.pages.size());
    // The lead has three cases: dated pages give the pace, no dates and no earlier crawl give only
    // advice, and no dates with an earlier crawl fall back on the pages first seen since. The verb
    // after the two counts agrees with the dated pages, not the total: 1 of 50 pages gives a date.
    if (s.datedPages > 0)
        out.lead = pagesText(c, s.published(90)) + " first published in the 90 days before the crawl, by the dates the pages give. " +
                   c.count(s.datedPages) + " of " + c.count(pages) + " pages " + (s.datedPages == 1 ? "gives" : "give") +
                   " a date.";
    else if (!s.previousCrawl)
        out.lead = "No page gives a publishing date, so the site\u2019s pace can\u2019t be read from its pages. A second crawl "
                   "later shows which pages are new.";
    else {
        // A second crawl of the site tells the new pages by itself.
        const auto fresh = s.firstSeenCount();
        out.lead = "No page gives a publishing date, so the site\u2019s pace can\u2019t be read from its pages. Since "
                   "the crawl of " +
                   c.day(*s.previousCrawl) + ", " +
                   (fresh == 0 ? std::string("no page is new.")
                               : pagesText(c, fresh) + (fresh == 1 ? " is new." : " are new."));
    }
    // The share shown below is taken over every page, dated or not: 30 updated pages out of 120
    // read as 25%, even if only 60 carry a date.
    const auto updated = s.updated(365);
    const auto age = s.medianAgeDays();
    const bool previous = s.previousCrawl.has_value();
    out.figures = {
        // Without a single date the counts are unknown, not none.
        {s.datedPages > 0 ? c.count(s.published(30)) : "\u2014", "in the last 30 days", "pages first published"},
        {s.datedPages > 0 ? c.count(s.published(365)) : "\u2014", "in the last 12 months", "pages first published"},
        {medianGapText(c, s.medianGapDays()), "between posts", "the median gap over 12 months"},
        // Pages without a single date cannot tell of updates: unknown, as the screen says, not 0%.
        publishingtab::updatesUnknown(s)
            ? Figure{"\u2014", "updated this year", "no page gives a date"}
            : Figure{percent(updated, pages), "updated this year",
                     (updated == 0 ? std::string("no pages") : pagesText(c, updated)) +
                         " with a modified date in the last 12 months"},
        {age ? counted(c, *age, "day", "days") : "\u2014", "since a typical page changed",
         "the median, over pages with a date"},
        {previous ? c.count(s.changedCount()) : "\u2014", "changed since the last crawl",
         previous ? "of " + pagesText(c, s.crawledBeforeCount()) + " also crawled before" : "needs a second crawl"},
    };
    const auto months = s.months(24);
    if (std::none_of(months.begin(), months.end(), [](const auto& m) { return m.published > 0 || m.updated > 0; })) {
        // A page may have a publishing date that falls outside the charted 24 months, so an empty
        // chart does not mean there are no dates. The number of such pages is passed on for the
        // text to be chosen by.
        const auto dated =
            std::count_if(s.pages.begin(), s.pages.end(), [](const auto& page) { return page.published.has_value(); });
        out.monthsEmpty = publishingtab::emptyMonthsText(dated);
    }
    const auto focus = s.recentFocus();
    // Recent focus wins whenever it has a topic; quiet topics are looked up only when it has none.
    // With neither, the heading stays unset and the rows empty.
    if (!focus.empty()) {
        out.listHeading = "Recent focus";
        // The first topic's recent count is the full bar, so the list must come with the greatest
        // first.
        const std::int64_t scale = std::max<std::int64_t>(focus[0].recent, 1);
        for (std::size_t k = 0; k < std::min<std::size_t>(focus.size(), 6); ++k)
            out.rows.push_back({focus[k].name, "", fractionOf(focus[k].recent, scale), "+" + c.count(focus[k].recent),
                                "of " + pagesText(c, sizeOf(focus[k].pages)), ReportInk::teal});
    } else if (const auto quiet = s.quietTopics(); !quiet.empty()) {
        out.listHeading = "Gone quiet";
        // Quiet topics are not ranked against each other: each gets a full bar in the paler ink,
        // and its figure counts dated pages, not all pages of the topic.
        for (std::size_t k = 0; k < std::min<std::size_t>(quiet.size(), 4); ++k)
            out.rows.push_back({quiet[k].name, "", 1.0, pagesText(c, quiet[k].dated),
                                quiet[k].newest ? "last " + monthYear(*quiet[k].newest, dates) : "", ReportInk::mist});
    }
    out.note = "Dates are what each page says in its structured data, its article meta tags or an article\u2019s <time> "
               "element. Updates also use the sitemap\u2019s lastmod";
    // The sentence begun above has no full stop yet; both endings supply it, and the optional
    // sentence about the previous crawl then starts with its own space.
    out.note += s.sitemapDatesIgnored ? ", except here: most URLs share one date, which is usually the day the sitemap was built."
                                      : ".";
    if (previous) {
        const auto fresh = s.firstSeenCount();
        if (fresh > 0)
            out.note += " " + pagesText(c, fresh) + " " + (fresh == 1 ? "wasn\u2019t" : "weren\u2019t") +
                        " in the previous crawl of this project.";
        else
            out.note += " Every page was already in the previous crawl of this project.";
    }
    return out;
}

FunnelPageText funnelPage(const ReportContent& c, const ContentStrategy& s, const ContentStrategy* other)
{
    FunnelPageText out;
    const NumberStyle numbers{c.numbers};
    const auto you = funnelfigures::Side::of(s);
    // Without a competitor this stays empty, and the lead, the second set of fills, the band
    // figures and the page counts all follow from that.
    const std::optional<funnelfigures::Side> rival =
        other ? std::optional(funnelfigures::Side::of(*other)) : std::nullopt;
    std::size_t weakest = 0;
    // The strict comparison leaves a tie with the earlier stage: shares of 0.4, 0.3 and 0.3 pick
    // the second. When all three are 0 the first is named.
    for (std::size_t i = 1; i < 3; ++i)
        if (you.shares[i] < you.shares[weakest]) weakest = i;
    // The order of these cases matters. A comparison gets the neutral lead even if a stage is
    // empty, and an empty stage is caught before the pinch test, which its share of 0 would also
    // pass. Shares of 0.7, 0.25 and 0.05 report a pinch at the third stage; a weakest share of
    // exactly 0.1 does not.
    if (other)
        out.lead = "Pages sorted into learning, comparing and buying, for " + s.site + " and " + other->site +
                   ". Each stage fills in proportion to its share of the funnel\u2019s pages; the largest is full.";
    else if (you.counts[weakest] == 0)
        out.lead = "The funnel has no " + lowered(toString(stages::funnel[weakest])) +
                   " pages. Each stage fills in proportion to its share.";
    else if (you.shares[weakest] < 0.1)
        out.lead = "The funnel pinches at " + lowered(toString(stages::funnel[weakest])) + ": " +
                   strategyformat::percent(you.shares[weakest]) +
                   " of the funnel\u2019s pages. Each stage fills in proportion to its share.";
    else
        out.lead = "Pages sorted into learning, comparing and buying. Each stage fills in proportion to its share of the "
                   "funnel\u2019s pages; the largest is full.";

    const auto fills = funnelfigures::fills(you.shares);
    // The target is a fixed array of three, so fills must not return more values than that.
    std::copy(fills.begin(), fills.end(), out.fills.begin());
    if (rival) {
        const auto theirs = funnelfigures::fills(rival->shares);
        out.rival.emplace();
        std::copy(theirs.begin(), theirs.end(), out.rival->begin());
    }
    // One index ties together the funnel's stage order, the counts, the shares and the fills;
    // reordering one means reordering them all.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto stage = stages::funnel[i];
        auto& entry = out.stages[i];
        const int index = static_cast<int>(i);
        entry.band = toString(stage);
        // The result is dereferenced without a check, so bandFigures has to yield a value for
        // indexes 0 to 2. A null rival asks for one site's figures only.
        entry.bandFigures = *funnelfigures::bandFigures(index, you, rival ? &*rival : nullptr, false, numbers);
        entry.title = toString(stage) + " (" + std::string(stages::shortName(stage)) + ")";
        entry.detail = std::string(stages::detail(stage));
        entry.pages = pagesText(c, you.counts[i]);
        if (rival) entry.pages += " \u00B7 them " + c.count(rival->counts[i]);
        // The last stage has no later one to link to, so its onward line stays unset.
        if (i < 2) {
            const auto leading = s.leadingOn(stage);
            // A stage without pages is handled first, which keeps the percentage from being taken
            // of 0.
            entry.onward = leading.of == 0      ? "no pages"
                           : leading.count == 0 ? "no page links on to a later stage"
                                                : percent(leading.count, leading.of) + " link on to a later stage";
        }
    }

    auto ends = s.deadEnds();
    out.deadEndHeading = "Dead ends: " + c.count(static_cast<std::int64_t>(ends.size()));
    // The entries are indexes into the strategy's pages, sorted by falling link score. A page
    // without a score counts as -1 and so comes after one scored 0, and equal scores keep the
    // order they came in. Scores of 0.2, none and 0.5 are listed as 0.5, 0.2, none.
    std::stable_sort(ends.begin(), ends.end(), [&](std::size_t a, std::size_t b) {
        return s.pages[a].linkScore.value_or(-1) > s.pages[b].linkScore.value_or(-1);
    });
    // Only the list is cut to five; the heading above has already counted every dead end.
    for (std::size_t k = 0; k < std::min<std::size_t>(ends.size(), 5); ++k) {
        const auto& page = s.pages[ends[k]];
        out.deadEnds.push_back({replacedAll(replacedAll(page.url, "https://", ""), "http://", ""),
                                lowered(toString(page.stage))});
    }

    const auto o = sizeOf(s.pagesIn(Stage::other));
    const auto u = sizeOf(s.pagesIn(Stage::unsorted));
    // A count of 0 is left out of the sentence, and the sentence with it when both are.
    std::string unsorted;
    // Each variant ends in a space because the next sentence of the note is joined on directly;
    // left empty, it adds no gap. With 3 and 2 pages it reads "3 pages are company, help or legal
    // pages and 2 matched no rule."
    if (o > 0)
        unsorted = pagesText(c, o) + " " + (o == 1 ? "is a" : "are") + " company, help or legal " + (o == 1 ? "page" : "pages") +
                   (u > 0 ? " and " + c.count(u) + " matched no rule. " : ". ");
    else if (u > 0)
        unsorted = pagesText(c, u) + " matched no rule. ";
    out.note = "Pages are sorted by rules on their address, title and structured data: pricing, product and demo pages are "
               "buying; \u201Cvs\u201D, \u201Cbest\u201D, \u201Calternatives\u201D, reviews and case studies are comparing; "
               "guides, how-tos, questions and articles are learning. " +
               unsorted + "\u201CLink on\u201D counts links in a page\u2019s content, not the menu or footer.";
    return out;
}

// Side a of the gaps must belong to s and side b to other. Nothing here checks that, and gaps
// built the other way round would put each site's topics under the wrong name.
GapsPageText gapsPage(const ReportContent& c, const ContentStrategy& s, const ContentStrategy& other, const ContentGaps& gaps)
{
    GapsPageText out;
    out.lead = other.site + " compared with " + s.site +
               ", from each site\u2019s latest crawl. A topic counts as covered when the other site has it too, or when "
               "a title or heading there contains the same words.";
    const auto questions = [&](const ContentGaps::Side& side) {
        const auto n = static_cast<std::int64_t>(side.questions.size());
        return counted(c, n, "question", "questions") + " only it answers";
    };
    out.figures = {
        {c.count(static_cast<std::int64_t>(gaps.b.only.size())), "topics only on " + other.site, questions(gaps.b)},
        {c.count(static_cast<std::int64_t>(gaps.a.only.size())), "topics only on " + s.site, questions(gaps.a)},
        // Counted from the audited site's topics only, so it names that direction.
        {c.count(gaps.shared), "topics also on " + other.site,
         "of " + s.site + "\u2019s " + counted(c, static_cast<std::int64_t>(s.topics.size()), "topic", "topics")},
    };
    const std::size_t theirs = std::min<std::size_t>(gaps.b.only.size(), 9);
    const std::size_t ours = std::min<std::size_t>(gaps.a.only.size(), 5);
    // Both lists share one scale so that their bars can be compared, taken from the listed rows
    // only and without relying on their order. Pages of 20 and 5 on one side and 10 on the other
    // give 1, 0.25 and 0.5.
    std::int64_t scale = 1;
    for (std::size_t k = 0; k < theirs; ++k) scale = std::max(scale, sizeOf(gaps.b.only[k].topic.pages));
    for (std::size_t k = 0; k < ours; ++k) scale = std::max(scale, sizeOf(gaps.a.only[k].topic.pages));
    // The scale is captured by reference, so it has to be final before the first row is made.
    const auto row = [&](const Topic& topic, std::string note, InkColor color) {
        return RankRowText{topic.name, lowered(toString(topic.source)), fractionOf(sizeOf(topic.pages), scale),
                           pagesText(c, sizeOf(topic.pages)), std::move(note), color};
    };
    out.otherHeading = "Only on " + other.site;
    if (gaps.b.only.empty()) out.otherNone = "None: " + s.site + " mentions every topic " + other.site + " has.";
    for (std::size_t k = 0; k < theirs; ++k) {
        const auto& topic = gaps.b.only[k].topic;
        // The competitor's rows show recent pages where there are some, else the topic's total
        // words; the site's own rows below give total words throughout.
        out.otherRows.push_back(
            row(topic, topic.recent >= 1 ? recentText(c, topic.recent) : compact(c, topic.words) + " words",
                ReportInk::teal));
    }
    out.ownHeading = "Only on " + s.site;
    if (gaps.a.only.empty()) out.ownNone = "None: " + other.site + " mentions every topic " + s.site + " has.";
    for (std::size_t k = 0; k < ours; ++k) {
        const auto& topic = gaps.a.only[k].topic;
        out.ownRows.push_back(row(topic, compact(c, topic.words) + " words", ReportInk::mist));
    }
    return out;
}

} // namespace talvix::ReportText
