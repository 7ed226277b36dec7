/*
 * Builds the model that describes a site's page types, structured-data formats and section depth,
 * for one site or for two side by side. build() writes the headline and picks the page-type cards
 * for the mode, then adds the formats and depth cards, which handle both modes themselves through
 * a competitor pointer that may be null. Page types refer to pages by index, so a list of them has
 * to travel with the strategy it came from. Shares are taken of each site's own page count, while
 * depth bars use one scale for both sites.
 */
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"

#include <algorithm>
#include <map>

namespace talvix::pagetypestab {

namespace {

using strategyfigures::MiniBar;
using strategyfigures::PairBars;
using strategyformat::counted;
using strategyformat::noun;

// Both limits cut silently: the cards carry no total that would tell how many formats or sections
// were left out.
constexpr std::size_t shownFormats = 12;
constexpr std::size_t depthSections = 8;

// Returns 0 for a site without pages to avoid dividing by zero. shareText tests the same condition
// and prints a dash, so keep the two tests alike.
double shareOf(std::int64_t count, const ContentStrategy& strategy)
{
    if (strategy.pages.empty()) return 0;
    return static_cast<double>(count) / static_cast<double>(strategy.pages.size());
}

std::string shareText(std::int64_t count, const ContentStrategy& strategy)
{
    if (strategy.pages.empty()) return "\u2014";
    return strategyformat::percent(shareOf(count, strategy));
}

} // namespace

// The list's page numbers are indices into strategy.pages, so both arguments must belong to the
// same site. Passing one site's list with the other's strategy would link to unrelated pages.
TemplatesCard templates(const ContentStrategy& strategy, const std::vector<ContentStrategy::Template>& list,
                        strategyfigures::CardTitle title, StrategyTone tone, const NumberStyle& numbers)
{
    TemplatesCard card;
    card.title = std::move(title);
    card.tone = tone;
    if (list.empty()) card.none = "None.";
    card.rows.reserve(list.size());
    for (const auto& one : list) {
        TemplateRow row{one.pattern, one.shape,
                        counted(static_cast<std::int64_t>(one.pages.size()), "page", numbers),
                        numbers.count(one.medianWords) + " words"};
        // The type's first page serves as the example. A type with no pages, or an index beyond
        // the strategy's pages, keeps its row but leaves the example unset.
        if (!one.pages.empty() && one.pages.front() < strategy.pages.size()) {
            const std::string& address = strategy.pages[one.pages.front()].url;
            row.example = strategyfigures::exampleLink(address);
            row.exampleHelp = "Open an example: " + address;
        }
        card.rows.push_back(std::move(row));
    }
    return card;
}

// "Hotels  {x}" with two spaces gives "Hotels", "" and "{x}", so joining the pieces with single
// spaces restores the shape. Only the last one is marked; "{x}," with a comma would not be.
std::vector<ShapePiece> shapePieces(const std::string& shape)
{
    std::vector<ShapePiece> pieces;
    if (shape.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = shape.find(' ', start);
        const std::string piece = shape.substr(start, space == std::string::npos ? std::string::npos : space - start);
        pieces.push_back({piece, piece == "{x}"});
        if (space == std::string::npos) break;
        // After a trailing space, start equals the length of the shape. substr accepts that
        // position and returns an empty string, which becomes the last piece.
        start = space + 1;
    }
    return pieces;
}

// Lists the types found on either site, ranked by the larger of the two shares. A type on 30 of
// 100 own pages and 5 of 10 competitor pages ranks at 0.5, ahead of one that only the own site has
// at 0.4. Ranking by share keeps the bigger site from filling the list by page count alone.
FormatsCard formats(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers)
{
    FormatsCard card;
    card.title = {"Formats", other ? "share of each site\u2019s pages" : "structured-data types, by pages"};
    std::map<std::string, std::int64_t> mine;
    std::map<std::string, std::int64_t> theirs;
    for (const auto& [name, count] : own.schemaTypes())
        mine[name] = count;
    if (other)
        for (const auto& [name, count] : other->schemaTypes())
            theirs[name] = count;
    struct Ranked {
        std::string name;
        double rank;
    };
    std::vector<Ranked> keys;
    // A type the site lacks counts as 0. Using find instead of operator[] keeps the lookup from
    // adding entries to the maps.
    const auto lookup = [](const std::map<std::string, std::int64_t>& table, const std::string& key) {
        const auto found = table.find(key);
        return found == table.end() ? std::int64_t{0} : found->second;
    };
    const auto add = [&](const std::string& name) {
        if (std::any_of(keys.begin(), keys.end(), [&](const Ranked& r) { return r.name == name; })) return;
        const double rank = std::max(shareOf(lookup(mine, name), own),
                                     other ? shareOf(lookup(theirs, name), *other) : 0.0);
        keys.push_back({name, rank});
    };
    for (const auto& [name, count] : mine)
        add(name);
    // Adds the types only the competitor has; shared ones were ranked above with both shares. The
    // map is empty without a competitor, so other is dereferenced only when it is set.
    for (const auto& [name, count] : theirs)
        if (!mine.contains(name)) keys.push_back({name, shareOf(count, *other)});
    // Equal shares are ordered by name, which decides which types make the cut at the limit. Names
    // are unique in the list, so the order is fully determined.
    std::stable_sort(keys.begin(), keys.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        return a.name < b.name;
    });
    if (keys.empty()) card.none = "No page has structured data.";
    for (std::size_t i = 0; i < keys.size() && i < shownFormats; ++i) {
        const std::string& name = keys[i].name;
        const std::int64_t count = lookup(mine, name);
        FormatRow row{name};
        if (other) {
            const std::int64_t theirCount = lookup(theirs, name);
            row.pair = PairBars{shareOf(count, own), shareOf(theirCount, *other), shareText(count, own),
                                shareText(theirCount, *other), "You", other->site};
        } else {
            // The bar's length is the share but its text is the page count: a type on 30 of 100
            // pages gets length 0.3 beside the number 30.
            row.bar = MiniBar{name, shareOf(count, own), counted(count, "page", numbers)};
        }
        card.rows.push_back(std::move(row));
    }
    return card;
}

DepthCard depth(const ContentStrategy& own, const ContentStrategy* other, const NumberStyle& numbers)
{
    DepthCard card;
    card.title = {"Depth", "median words a page, by section"};
    // One scale serves both sites, so their bars can be compared: medians of 1200 and 600 words
    // give 1 and 0.5. Starting from 1 avoids a division by zero when every median is 0.
    std::int64_t scale = 1;
    // Takes the leading sections in their stored order, without sorting by depth. The min keeps
    // the range valid for a site with fewer sections than the limit.
    const auto first = [](const ContentStrategy& strategy) {
        return std::vector<ContentStrategy::Section>(
            strategy.sections.begin(), strategy.sections.begin() + std::min(strategy.sections.size(), depthSections));
    };
    const auto mine = first(own);
    const auto theirs = other ? first(*other) : std::vector<ContentStrategy::Section>{};
    // Only the sections that will be shown set the scale, so a longer one past the limit does not
    // shorten the bars.
    for (const auto& section : mine)
        scale = std::max(scale, section.medianWords);
    for (const auto& section : theirs)
        scale = std::max(scale, section.medianWords);
    const auto bar = [&](const ContentStrategy::Section& section, StrategyTone tone) {
        return MiniBar{section.path, static_cast<double>(section.medianWords) / static_cast<double>(scale),
                       numbers.count(section.medianWords) + " w", tone};
    };
    for (const auto& section : mine)
        card.rows.push_back(bar(section, StrategyTone::accent));
    if (other) {
        // Set even when the competitor has no sections, so an empty rivalRows can still be told
        // from the one-site mode.
        card.rivalSite = other->site;
        for (const auto& section : theirs)
            card.rivalRows.push_back(bar(section, StrategyTone::rival));
    }
    return card;
}

Model build(const StrategyLoaded& loaded, const StrategyStyle& style)
{
    const ContentStrategy& own = *loaded.data;
    const ContentStrategy* other = loaded.second();
    const auto& numbers = style.numbers;
    Model model;
    if (other) {
        const ContentGaps& gaps = *loaded.gaps;
        // Side b of the gaps holds what only the competitor has, and side a what only the own site
        // has.
        const auto& them = gaps.b;
        const auto t = static_cast<std::int64_t>(them.templates.size());
        const auto f = static_cast<std::int64_t>(them.formats.size());
        // The short sentence needs both counts to be 0. With 2 page types and no formats the long
        // one is used and states the 0 as well.
        model.headline.title = t == 0 && f == 0 ? other->site + " runs no page type or format that you don\u2019t."
                                                : other->site + " runs " + numbers.count(t) + " " + noun(t, "page type") +
                                                      " and " + numbers.count(f) + " " + noun(f, "format") +
                                                      " you don\u2019t have.";
        model.headline.detail = "A page type is a folder whose titles share one shape, often made from a template or a "
                                "database. Formats are structured-data types on three or more pages.";
        // Within a row the strategy, the page types and the formats all belong to the site that
        // has them, and the other site's name goes into the text. The second row swaps every one
        // of these together.
        model.sides.push_back({templates(*other, them.templates,
                                         {"Page types only on " + other->site, "no folder of that name on " + own.site},
                                         StrategyTone::rival, numbers),
                               gaplists::formatGaps(them.formats, own.site, other->site, numbers)});
        model.sides.push_back({templates(own, gaps.a.templates,
                                         {"Page types only on " + own.site, "no folder of that name on " + other->site},
                                         StrategyTone::accentInk, numbers),
                               gaplists::formatGaps(gaps.a.formats, other->site, own.site, numbers)});
    } else {
        // Adds up the sizes of the types, so the share derived from it holds only while no page
        // belongs to two types. With 120 such pages out of 400 the fraction is 0.3.
        std::int64_t inTypes = 0;
        for (const auto& one : own.templates)
            inTypes += static_cast<std::int64_t>(one.pages.size());
        const auto n = static_cast<std::int64_t>(own.templates.size());
        if (own.templates.empty()) {
            model.headline.title = own.site + " has no page type that repeats one title shape across five or more pages.";
        } else {
            const std::string share = own.pages.empty() ? "\u2014"
                                                        : strategyformat::percent(static_cast<double>(inTypes) /
                                                                                  static_cast<double>(own.pages.size()));
            model.headline.title = own.site + " repeats " + numbers.count(n) + " " + noun(n, "page type") + " across " +
                                   counted(inTypes, "page", numbers) + ", " + share + " of the site.";
        }
        model.headline.detail = "A page type is a folder whose titles share one shape, often made from a template or a "
                                "database. {x} is the part that changes from page to page.";
        model.single = templates(own, own.templates, {"Page types it repeats", "largest first"},
                                 StrategyTone::accentInk, numbers);
    }
    model.formats = formats(own, other, numbers);
    model.depth = depth(own, other, numbers);
    return model;
}

} // namespace talvix::pagetypestab
