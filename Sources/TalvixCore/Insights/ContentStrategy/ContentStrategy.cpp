/*
 * Gives a content strategy its value behaviour (equality, order and ids of its parts) and works
 * out figures from its pages. Equality compares texts through `textorder` instead of plain `==`.
 * The figures are computed anew on each call, so they follow changes to `pages`. `stages::step`
 * alone decides which stages form the funnel; the funnel count rests on it and is in turn the
 * denominator of each stage's share. Pages are returned as ascending indices into `pages`, which
 * hold only while that list keeps its order.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>

#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"

namespace talvix {

namespace {

// Keeps the two halves of an id apart: without it "ab" with "c" and "a" with "bc" would give the
// same id.
constexpr char idSeparator = '\x01';

} // namespace

// `asOf` takes part in equality, so two default-made values can differ by their time of creation
// alone.
ContentStrategy::ContentStrategy() : asOf(Date::now()) {}

ContentStrategy::ContentStrategy(std::string site, Date asOf) : site(std::move(site)), asOf(asOf) {}

bool operator==(const ContentStrategy::Page& a, const ContentStrategy::Page& b)
{
    return textorder::equal(a.url, b.url) && textorder::equal(a.title, b.title) && a.words == b.words &&
           a.indexable == b.indexable && textorder::equal(a.section, b.section) && a.published == b.published &&
           a.modified == b.modified && textorder::equal(a.author, b.author) &&
           textorder::equal(a.questions, b.questions) && textorder::equal(a.schemaTypes, b.schemaTypes) &&
           a.firstSeen == b.firstSeen && a.changed == b.changed && a.stage == b.stage &&
           textorder::equal(a.stageRule, b.stageRule) && a.leadsOn == b.leadsOn && a.linkScore == b.linkScore &&
           textorder::equal(a.text, b.text);
}

std::string ContentStrategy::Topic::id() const
{
    return toString(source) + idSeparator + key;
}

// More pages come first, then more words, then the smaller id: 5 pages with 900 words stand before
// 5 pages with 700, and both before 4 pages with 9000. The id makes the order independent of the
// input order for topics with equal figures.
bool ContentStrategy::Topic::before(const Topic& a, const Topic& b)
{
    if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
    if (a.words != b.words) return a.words > b.words;
    return textorder::less(a.id(), b.id());
}

// `pages` holds indices into the strategy's page list, so equal lists mean the same pages only
// when both strategies have the same page order.
bool operator==(const ContentStrategy::Topic& a, const ContentStrategy::Topic& b)
{
    return textorder::equal(a.name, b.name) && a.source == b.source && textorder::equal(a.origin, b.origin) &&
           textorder::equal(a.key, b.key) && a.pages == b.pages && a.words == b.words &&
           a.medianWords == b.medianWords && a.questions == b.questions && a.recent == b.recent && a.dated == b.dated &&
           a.updated == b.updated && a.newest == b.newest && a.oldest == b.oldest;
}

bool operator==(const ContentStrategy::Section& a, const ContentStrategy::Section& b)
{
    return textorder::equal(a.path, b.path) && a.pages == b.pages && a.words == b.words &&
           a.medianWords == b.medianWords && a.indexable == b.indexable && a.recent == b.recent && a.dated == b.dated &&
           a.newest == b.newest;
}

std::string ContentStrategy::Template::id() const
{
    return pattern + idSeparator + shape;
}

bool operator==(const ContentStrategy::Template& a, const ContentStrategy::Template& b)
{
    return textorder::equal(a.pattern, b.pattern) && textorder::equal(a.shape, b.shape) && a.pages == b.pages &&
           a.medianWords == b.medianWords;
}

bool operator==(const ContentStrategy::Author& a, const ContentStrategy::Author& b)
{
    return textorder::equal(a.name, b.name) && a.pages == b.pages && a.recent == b.recent && a.newest == b.newest &&
           textorder::equal(a.sections, b.sections);
}

// `templates` and `previousCrawl` are not compared: strategies that differ only there are equal.
bool operator==(const ContentStrategy& a, const ContentStrategy& b)
{
    return textorder::equal(a.site, b.site) && a.asOf == b.asOf && a.pages == b.pages && a.topics == b.topics;
}

std::vector<ContentStrategy::Count> ContentStrategy::counted(const std::vector<std::string>& items)
{
    // Keyed by the composed form, so canonically equivalent texts count as one (under the form
    // first seen).
    std::unordered_map<std::string, std::size_t> positions;
    std::vector<Count> counts;
    for (const auto& item : items) {
        // `counts.size()` is the index a new item is about to take; for a known item the argument
        // is ignored and `found` leads to its existing entry.
        const auto [found, inserted] = positions.try_emplace(textorder::composed(item), counts.size());
        if (inserted) counts.emplace_back(item, 0);
        ++counts[found->second].second;
    }
    // Sorting comes last because it makes the stored positions stale. Ties are settled by text,
    // since `std::sort` doesn't keep the order of equal elements: "FAQ", "Article", "FAQ" gives
    // FAQ 2, Article 1.
    std::sort(counts.begin(), counts.end(), [](const Count& a, const Count& b) {
        return a.second != b.second ? a.second > b.second : textorder::less(a.first, b.first);
    });
    return counts;
}

// Takes its own copy because `nth_element` reorders the values. With an even count it returns the
// upper of the two middle values, not their mean: 10, 20, 30, 40 has its middle at index 2 and
// gives 30.
std::int64_t ContentStrategy::median(std::vector<std::int64_t> values)
{
    // With no values `middle` would be the end iterator, which can't be read.
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Counts uses, not pages: a type that one page lists twice adds 2.
std::vector<ContentStrategy::Count> ContentStrategy::schemaTypes() const
{
    std::vector<std::string> all;
    for (const auto& page : pages)
        all.insert(all.end(), page.schemaTypes.begin(), page.schemaTypes.end());
    return counted(all);
}

std::int64_t ContentStrategy::totalWords() const
{
    std::int64_t total = 0;
    for (const auto& page : pages)
        total += page.words;
    return total;
}

std::int64_t ContentStrategy::questionCount() const
{
    std::int64_t total = 0;
    for (const auto& page : pages)
        total += static_cast<std::int64_t>(page.questions.size());
    return total;
}

std::int64_t ContentStrategy::firstSeenCount() const
{
    return std::count_if(pages.begin(), pages.end(), [](const Page& page) { return page.firstSeen; });
}

std::int64_t ContentStrategy::crawledBeforeCount() const
{
    // Without an earlier crawl there is nothing a page could have been in, yet pages with
    // `firstSeen` unset would be counted below.
    if (!previousCrawl) return 0;
    return std::count_if(pages.begin(), pages.end(), [](const Page& page) { return !page.firstSeen; });
}

std::int64_t ContentStrategy::changedCount() const
{
    return std::count_if(pages.begin(), pages.end(), [](const Page& page) { return page.changed; });
}

std::vector<std::size_t> ContentStrategy::pagesIn(Stage stage) const
{
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (pages[index].stage == stage) indices.push_back(index);
    }
    return indices;
}

std::int64_t ContentStrategy::funnelPages() const
{
    // The test is whether `step` has a value, not what the value is, so learning counts although
    // its step is 0.
    return std::count_if(pages.begin(), pages.end(), [](const Page& page) { return stages::step(page.stage); });
}

// The shares of learning, comparing and buying add up to 1 when the funnel has pages. Other and
// unsorted pages are outside the denominator: with 6 learning, 3 comparing, 1 buying and 20 other
// pages, learning has 6 / 10 = 0.6.
double ContentStrategy::share(Stage stage) const
{
    const auto funnel = funnelPages();
    // Avoids dividing by zero when no page is in the funnel.
    if (funnel == 0) return 0;
    return static_cast<double>(pagesIn(stage).size()) / static_cast<double>(funnel);
}

// `of` counts the pages of the stage and `count` those among them that lead on, so `count` never
// exceeds `of`; both stay at their initial values for a stage without pages.
ContentStrategy::Leading ContentStrategy::leadingOn(Stage stage) const
{
    Leading leading;
    for (const auto& page : pages) {
        if (page.stage != stage) continue;
        ++leading.of;
        if (page.leadsOn) ++leading.count;
    }
    return leading;
}

std::vector<std::size_t> ContentStrategy::deadEnds() const
{
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const auto& page = pages[index];
        // Buying is the last step of the funnel, so a page there is not listed even when `leadsOn`
        // is unset.
        if ((page.stage == Stage::learning || page.stage == Stage::comparing) && !page.leadsOn)
            indices.push_back(index);
    }
    return indices;
}

namespace stages {

// Numbers the funnel stages in order from 0. A stage without a number is left out of
// `funnelPages`, and so out of the denominator of `share`.
std::optional<int> step(ContentStrategy::Stage stage)
{
    switch (stage) {
    case ContentStrategy::Stage::learning:
        return 0;
    case ContentStrategy::Stage::comparing:
        return 1;
    case ContentStrategy::Stage::buying:
        return 2;
    default:
        return std::nullopt;
    }
}

// Empty for the same stages that have no step; the two switches need to change together.
std::string_view shortName(ContentStrategy::Stage stage)
{
    switch (stage) {
    case ContentStrategy::Stage::learning:
        return "ToFu";
    case ContentStrategy::Stage::comparing:
        return "MoFu";
    case ContentStrategy::Stage::buying:
        return "BoFu";
    default:
        return "";
    }
}

std::string_view detail(ContentStrategy::Stage stage)
{
    // Has no default case, so a compiler that warns about unhandled enumerators can point out a
    // newly added stage; the return after the switch covers values outside the listed ones.
    switch (stage) {
    case ContentStrategy::Stage::learning:
        return "guides, how-tos, articles";
    case ContentStrategy::Stage::comparing:
        return "comparisons, reviews, case studies";
    case ContentStrategy::Stage::buying:
        return "pricing, products, demos";
    case ContentStrategy::Stage::other:
        return "home, company, help and legal";
    case ContentStrategy::Stage::unsorted:
        return "no rule matched";
    }
    return "";
}

} // namespace stages

} // namespace talvix
