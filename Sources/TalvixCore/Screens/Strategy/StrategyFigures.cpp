/*
 * Turns a site's strategy data into small display pieces: a browser link, a page row, an ordering
 * of pages and the funnel stage that separates two sites most. No function keeps state. Pages
 * travel as indices into strategy.pages, so an index has meaning only with the strategy it was
 * taken from.
 */
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix::strategyfigures {

std::optional<std::string> exampleLink(const std::string& address)
{
    const auto url = URL::parse(address);
    if (!url || !url->hasHost()) return std::nullopt;
    const std::string_view scheme = url->scheme();
    // Folds ASCII capitals in `text` only, so `word` must already be lower case. The size check
    // has to come first, since std::equal reads as many characters from `word` as `text` has.
    const auto lower = [](std::string_view text, std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (!lower(scheme, "http") && !lower(scheme, "https")) return std::nullopt;
    return url->string();
}

PageRow pageRow(const ContentStrategy& strategy, std::size_t index, bool rule, const StrategyStyle& style)
{
    // The index is not checked here; the caller must pass one below strategy.pages.size().
    const ContentStrategy::Page& page = strategy.pages[index];
    PageRow row;
    row.url = page.url;
    row.path = Studio::path(page.url);
    row.isNew = page.firstSeen;
    row.changed = page.changed;
    row.rule = rule;
    if (rule)
        row.side = page.stageRule;
    else
        row.side = page.published ? strategyformat::day(*page.published, style.dates.inUTC()) : "\u2014";
    row.words = style.numbers.count(page.words) + " w";
    return row;
}

namespace {

// A score that is missing, or not a number, ranks below every real one.
double score(const ContentStrategy::Page& page)
{
    return page.linkScore && std::isfinite(*page.linkScore) ? *page.linkScore : -1;
}

} // namespace

std::vector<std::size_t> mostLinkedFirst(const ContentStrategy& strategy, std::vector<std::size_t> pages)
{
    // Equal scores and words keep their incoming order, so the result ends in page order only if
    // the indices arrive ascending. With scores 0.8, none, 0.8 and words 300, 900, 500, the order
    // is third, first, second.
    std::stable_sort(pages.begin(), pages.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = strategy.pages[a];
        const auto& y = strategy.pages[b];
        const double sx = score(x);
        const double sy = score(y);
        if (sx != sy) return sx > sy;
        return x.words > y.words;
    });
    return pages;
}

ContentStrategy::Stage widestStageGap(const ContentStrategy& a, const ContentStrategy& b)
{
    ContentStrategy::Stage widest = stages::funnel[0];
    // Starts below any real gap, so the first stage is taken even when both sites match exactly.
    // Gaps of 0.1, 0.3 and 0.3 pick the second stage, because a later equal gap does not replace
    // it.
    double difference = -1;
    for (const auto stage : stages::funnel) {
        const double d = std::abs(b.share(stage) - a.share(stage));
        if (d > difference) {
            difference = d;
            widest = stage;
        }
    }
    return widest;
}

} // namespace talvix::strategyfigures
