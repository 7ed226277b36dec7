/*
 * Builds the whole model from a crawl's inputs in a fixed order of passes. Facts about the site as
 * a whole come first: its name, the title tails and whether the sitemap's dates can be used. Pages
 * are then made from them in parallel ranges, page i from input i, and are not changed by the
 * passes after that. One ordering of the pages, newest first, is worked out next and shared by the
 * sections and the topic discovery. Sections, topics, templates and authors follow, and the groups
 * refer to pages by index, so the page list itself is never reordered.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Insights/ContentStrategy/TopicDiscovery.h"
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

namespace talvix {

namespace {

using Page = ContentStrategy::Page;

// With fewer dated sitemap entries than this, the sitemap's dates are used however they are
// spread.
constexpr std::int64_t sitemapTrustFloor = 20;
// The least number of differing fingerprint bits that makes a page count as changed.
constexpr int changedBits = 4;

// Only the addresses and titles are filled in for the name search. The name goes through
// `wordPhrase`, as the title tails do, so that the two can be compared in one form.
std::optional<std::string> siteNamePhrase(const std::vector<ContentStrategy::Input>& inputs)
{
    std::vector<IndexablePage> titled;
    titled.reserve(inputs.size());
    for (const auto& input : inputs)
        titled.push_back({input.url, input.title, "", 0, ""});
    const auto name = LLMSTxt::siteName(titled);
    if (!name) return std::nullopt;
    return strategytext::wordPhrase(*name);
}

// What each input's title tail and sitemap date read as, found in ranges at the same time.
struct Prelude {
    std::vector<std::optional<std::string>> tails;
    std::vector<std::optional<Date>> lastmods;
};

// Both lists get their full size before the ranges start, and an index writes only its own slots,
// so the ranges need no lock.
Prelude preludeOf(const std::vector<ContentStrategy::Input>& inputs)
{
    Prelude prelude{std::vector<std::optional<std::string>>(inputs.size()),
                    std::vector<std::optional<Date>>(inputs.size())};
    chunked::forRanges(inputs.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            if (const auto tail = LLMSTxt::split(inputs[index].title).tail)
                prelude.tails[index] = strategytext::wordPhrase(*tail);
            prelude.lastmods[index] = ContentStrategy::date(inputs[index].lastmod);
        }
    });
    return prelude;
}

// More than half of at least 20 dated sitemap entries on one day means the sitemap stamps its
// entries with the day it was written, not with the pages' changes.
bool sitemapTrusted(const std::vector<std::optional<Date>>& lastmods)
{
    std::unordered_map<std::int64_t, std::int64_t> perDay;
    std::int64_t dated = 0;
    std::int64_t busiest = 0;
    for (const auto& date : lastmods) {
        if (!date) continue;
        ++dated;
        // Whole days since 1970 in UTC. Cutting off the fraction is the same as rounding down
        // here, since `date` yields only dates after 1995.
        const auto dayNumber = static_cast<std::int64_t>(std::trunc(date->unixSeconds() / Date::secondsPerDay));
        busiest = std::max(busiest, ++perDay[dayNumber]);
    }
    // With 30 dated entries, a busiest day of 16 turns the sitemap's dates off (30 < 32) while 15
    // leaves them on (30 is not below 30). With 19 dated entries the first test fails and they
    // stay on.
    return !(dated >= sitemapTrustFloor && dated < 2 * busiest);
}

// Counts are kept per phrase rather than per raw tail, so tails that read as the same phrase add
// up. `plainTitle` uses them to recognise a tail that several titles share.
std::unordered_map<std::string, std::int64_t> tailCounts(const std::vector<std::optional<std::string>>& tails)
{
    std::unordered_map<std::string, std::int64_t> counts;
    for (const auto& tail : tails) {
        if (tail) ++counts[*tail];
    }
    return counts;
}

// The matching text: the stemmed cleaned title, main heading and level-2 headings, empty ones
// left out, joined with " | ".
std::string pageText(const std::string& cleanedTitle, const std::string& h1, const std::vector<Heading>& headings)
{
    std::string text;
    const auto add = [&](std::string_view piece) {
        auto stemmed = strategytext::stemmedPhrase(piece);
        if (stemmed.empty()) return;
        if (!text.empty()) text += " | ";
        text += stemmed;
    };
    add(cleanedTitle);
    add(h1);
    for (const auto& heading : headings) {
        if (heading.level == 2) add(heading.text);
    }
    return text;
}

// Sorts page indices by their place in the page order. With `position` {2, 0, 1}, the indices {0,
// 1, 2} become {1, 2, 0}. Places are distinct, so no ties arise.
template <typename Group> std::vector<std::size_t> inPageOrder(std::vector<std::size_t> indices, const Group& position)
{
    std::sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) { return position[a] < position[b]; });
    return indices;
}

// What every page of one build is read against.
struct PageContext {
    Date asOf;
    bool sitemapDates = true;
    // This and the members below are references to an argument and to locals of `build`, so a
    // context must not outlive that call. The parallel ranges share it and only read it.
    const std::optional<ContentStrategy::Previous>& previous;
    const std::optional<std::string>& siteName;
    const std::unordered_map<std::string, std::int64_t>& tails;
};

// The page of one input, with its sitemap date as read; `fromSitemap` tells whether its
// modification date is the sitemap's.
Page makePage(const ContentStrategy::Input& input, const std::optional<Date>& lastmod, const PageContext& context,
              bool& fromSitemap)
{
    Page page;
    page.url = input.url;
    page.title = input.title;
    page.words = input.words;
    page.indexable = input.indexable;
    page.schemaTypes = input.schemaTypes;
    page.section = AIVisibility::section(input.url);
    page.published = ContentStrategy::date(input.published);
    // A date exactly one day ahead still stays. A page whose date is dropped here is counted and
    // ordered by its modification date, if it has one.
    if (page.published && page.published->secondsSince(context.asOf) > Date::secondsPerDay) page.published.reset();
    page.modified = ContentStrategy::date(input.modified);
    fromSitemap = false;
    // The page's own modification date wins; the sitemap only fills a gap, and only when its dates
    // were accepted for the whole crawl.
    if (!page.modified && context.sitemapDates) {
        page.modified = lastmod;
        fromSitemap = page.modified.has_value();
    }
    page.author = std::string(text::trimWhitespace(input.author));
    for (const auto& heading : input.headings) {
        if (ContentStrategy::isQuestionHeading(heading))
            page.questions.emplace_back(text::trimWhitespace(heading.text));
    }
    // Without an earlier crawl both flags stay false, so an unset `firstSeen` does not prove that
    // the page was known before.
    if (context.previous) {
        const auto earlier = context.previous->pages.find(input.url);
        page.firstSeen = earlier == context.previous->pages.end();
        // A fingerprint of 0 on either side means there is nothing to compare, so the page is not
        // marked as changed. 0x1F against 0x10 differs in four bits and counts as changed; 0x1F
        // against 0x18 differs in three and does not.
        page.changed = earlier != context.previous->pages.end() && earlier->second != 0 && input.simhash != 0 &&
                       std::popcount(earlier->second ^ input.simhash) >= changedBits;
    }
    // The stage and the matching text use the cleaned title, so a recognised site-name tail cannot
    // influence them; `page.title` keeps the stored text.
    const auto cleaned = ContentStrategy::plainTitle(input.title, context.siteName, context.tails);
    // Only the first level-1 heading is the main heading; later ones reach neither the stage nor
    // the matching text.
    const auto h1 = std::find_if(input.headings.begin(), input.headings.end(),
                                 [](const Heading& heading) { return heading.level == 1; });
    const std::string mainHeading = h1 == input.headings.end() ? std::string() : h1->text;
    std::tie(page.stage, page.stageRule) = ContentStrategy::stage(input.url, cleaned, mainHeading, input.schemaTypes);
    page.linkScore = input.linkScore;
    page.text = pageText(cleaned, mainHeading, input.headings);
    return page;
}

} // namespace

ContentStrategy ContentStrategy::build(const std::vector<Input>& inputs, const std::string& site, Date asOf,
                                       const Hubs& hubs, const std::optional<Previous>& previous)
{
    ContentStrategy strategy(site, asOf);
    if (previous) strategy.previousCrawl = previous->date;
    const auto siteName = siteNamePhrase(inputs);
    const auto prelude = preludeOf(inputs);
    // Judged over all inputs before any page is made, because the answer decides the modification
    // date of pages that have none of their own.
    const bool sitemapDates = sitemapTrusted(prelude.lastmods);
    strategy.sitemapDatesIgnored = !sitemapDates;
    const auto tails = tailCounts(prelude.tails);

    // Each page on its own: the pages are made in ranges at the same time.
    const PageContext context{asOf, sitemapDates, previous, siteName, tails};
    // Sized up front so that the ranges assign to existing elements; growing the list inside them
    // would move pages that another range is writing.
    strategy.pages.resize(inputs.size());
    // Bytes rather than `std::vector<bool>`, which packs its flags into shared words: two ranges
    // writing neighbouring flags would then race.
    std::vector<char> fromSitemap(inputs.size(), 0);
    chunked::forRanges(inputs.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            bool used = false;
            strategy.pages[index] = makePage(inputs[index], prelude.lastmods[index], context, used);
            fromSitemap[index] = used ? 1 : 0;
        }
    });
    // The totals are shared, so they are added up here on one thread. A page falls into exactly
    // one of the three date counts, while `sitemapDatesUsed` is separate and can also include a
    // page with a publication date.
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const auto& page = strategy.pages[index];
        strategy.sitemapDatesUsed += fromSitemap[index];
        if (page.published)
            ++strategy.datedPages;
        else if (page.modified)
            ++strategy.modifiedOnly;
        else
            ++strategy.undated;
    }

    // Newest first (published, else modified, else earlier than any date), then longer, then by
    // address.
    // The keys side by side, so the sort does not walk the pages.
    const auto& pages = strategy.pages;
    struct OrderKey {
        bool dated = false;
        Date date;
        std::int64_t words = 0;
        std::size_t index = 0;
    };
    std::vector<OrderKey> order(pages.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        // The publication date decides even when the page was modified later: a page published in
        // 2020 and modified in 2024 is placed by 2020.
        const auto& date = pages[index].published ? pages[index].published : pages[index].modified;
        // The default date is only a filler for undated pages; the sort looks at dates only when
        // both keys are dated.
        order[index] = {date.has_value(), date.value_or(Date()), pages[index].words, index};
    }
    std::sort(order.begin(), order.end(), [&](const OrderKey& a, const OrderKey& b) {
        if (a.dated != b.dated) return a.dated;
        if (a.dated && a.date != b.date) return a.date > b.date;
        if (a.words != b.words) return a.words > b.words;
        return textorder::less(pages[a.index].url, pages[b.index].url);
    });
    // The inverse of `order`: it gives the place of a page index. If the sorted indices are 2, 0,
    // 1, then `position` is {1, 2, 0}.
    std::vector<std::size_t> position(pages.size());
    for (std::size_t place = 0; place < order.size(); ++place)
        position[order[place].index] = place;

    // Sections, however small.
    std::unordered_map<std::string, std::size_t> sectionOf;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // Grouping by the composed text puts canonically equivalent paths into one section, shown
        // as its first page spells it. The value offered is the index the next new section will
        // get, and it is stored only when the key is new.
        const auto [found, added] =
            sectionOf.try_emplace(textorder::composed(pages[index].section), strategy.sections.size());
        if (added) {
            strategy.sections.emplace_back();
            strategy.sections.back().path = pages[index].section;
        }
        strategy.sections[found->second].pages.push_back(index);
    }
    for (auto& section : strategy.sections) {
        section.pages = inPageOrder(std::move(section.pages), position);
        std::vector<std::int64_t> words;
        for (const auto index : section.pages) {
            const auto& page = pages[index];
            words.push_back(page.words);
            section.words += page.words;
            if (page.indexable) ++section.indexable;
            if (strategy.isRecent(page.published)) ++section.recent;
            if (page.published) {
                // Only publication dates count here; a page with just a modification date adds to
                // the section's words but not to `dated`, `recent` or `newest`.
                ++section.dated;
                if (!section.newest || *page.published > *section.newest) section.newest = page.published;
            }
        }
        // For 100, 300, 500 and 900 words this is 500, the element at index 2, not the mean of the
        // middle two.
        section.medianWords = median(std::move(words));
    }
    // This moves the sections, so the indices held in `sectionOf` no longer fit afterwards;
    // lookups through it have to come before.
    std::sort(strategy.sections.begin(), strategy.sections.end(), [](const Section& a, const Section& b) {
        if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
        return textorder::less(a.path, b.path);
    });

    // Discovery receives `position`, so the page order has to be complete before this call.
    auto found = topics::discover({pages, position, asOf, siteName, inputs, hubs});
    strategy.topics = std::move(found.topics);
    strategy.templates = std::move(found.templates);

    // Authors, grouped by their exact (composed) name.
    std::unordered_map<std::string, std::size_t> authorOf;
    // Runs parallel to `strategy.authors`: both grow in the same branch, so one index serves for
    // both until the authors are sorted.
    std::vector<std::vector<std::string>> authorSections;
    for (const auto& page : pages) {
        if (page.author.empty()) continue;
        const auto [at, added] = authorOf.try_emplace(textorder::composed(page.author), strategy.authors.size());
        if (added) {
            strategy.authors.emplace_back();
            strategy.authors.back().name = page.author;
            authorSections.emplace_back();
        }
        // Taken only after a possible `emplace_back`, which may move the authors and would leave
        // an earlier reference dangling.
        auto& author = strategy.authors[at->second];
        ++author.pages;
        if (strategy.isRecent(page.published)) ++author.recent;
        if (page.published && (!author.newest || *page.published > *author.newest)) author.newest = page.published;
        // One entry per page, repeats included, because `counted` ranks the sections by how often
        // they occur.
        authorSections[at->second].push_back(page.section);
    }
    for (std::size_t index = 0; index < strategy.authors.size(); ++index) {
        // The most frequent sections come first and equal counts go by text, so stopping at three
        // gives the same choice on each build.
        for (const auto& [section, count] : counted(authorSections[index])) {
            if (strategy.authors[index].sections.size() == 3) break;
            strategy.authors[index].sections.push_back(section);
        }
    }
    // Must stay after the loop above, which still pairs authors with their sections by index.
    std::sort(strategy.authors.begin(), strategy.authors.end(), [](const Author& a, const Author& b) {
        if (a.pages != b.pages) return a.pages > b.pages;
        return textorder::less(a.name, b.name);
    });
    return strategy;
}

} // namespace talvix
