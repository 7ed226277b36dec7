/*
 * Turns an OutboundReport into the texts, tones and row positions that the outbound-links screen
 * shows, without changing the report. Figures are formatted with the caller's locale, and missing
 * measurements become a dash rather than a zero. For the table, clicked updates the list of sort
 * keys, FoldedDomains prepares lower-case text, and rows filters and sorts with both, returning
 * indices into report.domains. Those indices and the pointer from find refer to the report's own
 * list, so they hold only while that list stays as it was.
 */
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::OutboundFigures {

namespace {

std::string withNoun(std::int64_t count, const std::string& noun, const std::locale& locale)
{
    return counted(count, noun, locale);
}

// The part must not be empty: find would match it at the same position again and again, and the
// loop would not end.
std::string eraseAll(std::string text, const std::string& part)
{
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Negative: a before b.
int compare(const OutboundReport::Domain& a, const OutboundReport::Domain& b, Column column)
{
    // A three-way result, unlike a plain less-than, lets the sort in rows recognise a tie and move
    // on to its next key.
    const auto numbers = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (column) {
    case Column::domain: return a.host.compare(b.host) < 0 ? -1 : a.host == b.host ? 0 : 1;
    case Column::links: return numbers(a.links, b.links);
    case Column::pages: return numbers(a.pages, b.pages);
    case Column::urls: return numbers(a.urls, b.urls);
    case Column::followed: return numbers(a.follow, b.follow);
    case Column::broken: return numbers(a.broken, b.broken);
    }
    return 0;
}

} // namespace

std::string countLine(const OutboundReport& report, const std::locale& locale)
{
    return withNoun(static_cast<std::int64_t>(report.domains.size()), "domain", locale) + " \u00B7 " +
           withNoun(report.totalLinks, "link", locale);
}

std::vector<Tile> tiles(const OutboundReport& report, const std::locale& locale)
{
    // With no HTML pages the average is shown as zero and linksPerPage is not called.
    const std::string perPage = decimalNumber(report.htmlPages < 1 ? 0.0 : report.linksPerPage(), 1, locale);
    std::string followed = "\u2014";
    // The percentage is dereferenced without a test, so this line relies on the guard that there
    // is at least one link; otherwise the dash stays.
    if (report.totalLinks >= 1) followed = std::to_string(*roundedPercent(report.follow, report.totalLinks)) + "%";
    // Separates "nothing was checked", shown as a dash with a hint, from "checked and none
    // broken", shown as 0.
    const bool checked = report.checked >= 1;
    return {
        {"Domains", grouped(static_cast<std::int64_t>(report.domains.size()), locale),
         report.categories.empty() ? "" : "most: " + text::lowercased(report.categories.front().label), std::nullopt},
        {"Outbound links", grouped(report.totalLinks, locale), grouped(report.uniqueURLs, locale) + " unique URLs",
         std::nullopt},
        {"Pages linking out", grouped(report.linkingPages, locale), "of " + grouped(report.htmlPages, locale) + " HTML pages",
         std::nullopt},
        {"Per page", perPage, "outbound links, average", std::nullopt},
        {"Followed", followed, "no nofollow, sponsored or ugc", std::nullopt},
        {"Broken", checked ? grouped(report.broken, locale) : "\u2014",
         checked ? "of " + grouped(report.checked, locale) + " checked" : "turn on Check external links",
         report.broken > 0 ? std::optional(FigureTone::critical) : std::nullopt},
    };
}

std::vector<Slice> attributeSlices(const OutboundReport& report)
{
    // Slices with a count of zero are kept, so each attribute has a fixed position and tone.
    return {{"Followed", report.follow, FigureTone::accent},
            {"nofollow", report.nofollowOnly, FigureTone::info},
            {"sponsored", report.sponsored, FigureTone::warning},
            {"ugc", report.ugc, FigureTone::ok}};
}

std::vector<Slice> categorySlices(const OutboundReport& report)
{
    static const FigureTone tones[] = {FigureTone::accent, FigureTone::ok, FigureTone::warning, FigureTone::info,
                                       FigureTone::critical};
    std::vector<Slice> slices;
    // The 5 is the length of the tones array: a colour added there needs the bound raised too, and
    // a colour removed needs it lowered to stay within the array.
    for (std::size_t index = 0; index < report.categories.size(); ++index)
        slices.push_back({report.categories[index].label, report.categories[index].count,
                          index < 5 ? tones[index] : FigureTone::ink3});
    return slices;
}

std::vector<TopPage> topPages(const OutboundReport& report, const std::locale& locale)
{
    std::vector<TopPage> pages;
    for (std::size_t index = 0; index < report.topPages.size() && index < 6; ++index) {
        const auto& page = report.topPages[index];
        pages.push_back({page.url, Studio::path(page.url),
                         grouped(page.links, locale) + " \u00B7 " + grouped(page.domains, locale) + " dom."});
    }
    return pages;
}

std::optional<std::string> advice(const OutboundReport& report, const std::locale& locale)
{
    if (report.insecure < 1) return std::nullopt;
    return withNoun(report.insecure, "outbound link", locale) +
           " use http://. Where the destination supports HTTPS, link to https:// instead.";
}

std::vector<SortKey> clicked(std::vector<SortKey> sort, Column column)
{
    // From links descending, a click on pages gives pages descending, then links descending; a
    // second click on pages turns only that key to ascending.
    if (!sort.empty() && sort.front().column == column) {
        sort.front().ascending = !sort.front().ascending;
        return sort;
    }
    // Removing the column's older entry first keeps it from appearing twice; its earlier direction
    // is forgotten, and the new leading key starts with the default one.
    std::erase_if(sort, [&](const SortKey& key) { return key.column == column; });
    sort.insert(sort.begin(), SortKey{column, column == Column::domain});
    return sort;
}

// Both lists run parallel to report.domains, so position 3 in each belongs to the fourth domain.
// The result must be used with the report it was built from, because rows indexes it without a
// bounds check.
FoldedDomains FoldedDomains::of(const OutboundReport& report)
{
    FoldedDomains folded;
    folded.hosts.reserve(report.domains.size());
    folded.categories.reserve(report.domains.size());
    for (const auto& domain : report.domains) {
        folded.hosts.push_back(text::lowercased(domain.host));
        folded.categories.push_back(text::lowercased(domain.category));
    }
    return folded;
}

// Folds every domain again on each call; a caller that filters the same report repeatedly can keep
// a FoldedDomains and use the other overload.
std::vector<std::size_t> rows(const OutboundReport& report, const std::string& search, const std::vector<SortKey>& sort)
{
    return rows(report, FoldedDomains::of(report), search, sort);
}

std::vector<std::size_t> rows(const OutboundReport& report, const FoldedDomains& folded, const std::string& search,
                              const std::vector<SortKey>& sort)
{
    std::vector<std::size_t> kept;
    const std::string needle = text::lowercased(search);
    // An empty search keeps every row. The indices are gathered in ascending order, which is the
    // report order that the stable sort preserves for ties.
    for (std::size_t index = 0; index < report.domains.size(); ++index)
        if (needle.empty() || folded.hosts[index].find(needle) != std::string::npos ||
            folded.categories[index].find(needle) != std::string::npos)
            kept.push_back(index);
    // The keys are tried in turn and the first that differs decides. Equal rows must yield false
    // in both directions, as the sort requires a strict ordering; with no keys at all, the
    // report's order remains.
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
        for (const auto& key : sort) {
            const int order = compare(report.domains[a], report.domains[b], key.column);
            if (order != 0) return key.ascending ? order < 0 : order > 0;
        }
        return false;
    });
    return kept;
}

Cell broken(const OutboundReport::Domain& domain, const std::locale& locale)
{
    // A dash means no link of this domain was checked, while a quiet 0 means links were checked
    // and none was broken.
    if (domain.checked == 0) return {"\u2014", FigureTone::ink3};
    return {grouped(domain.broken, locale), domain.broken < 1 ? FigureTone::ink3 : FigureTone::critical};
}

// A fraction rather than a percentage: 3 followed of 4 links gives 0.75. A domain without links
// gives 0 instead of dividing by zero.
double followedShare(const OutboundReport::Domain& domain)
{
    return domain.links < 1 ? 0 : static_cast<double>(domain.follow) / static_cast<double>(domain.links);
}

std::string followedTip(const OutboundReport::Domain& domain, const std::locale& locale)
{
    return grouped(domain.follow, locale) + " of " + grouped(domain.links, locale) + " followed";
}

std::vector<DomainTag> tags(const OutboundReport::Domain& domain, const std::locale& locale)
{
    const auto tag = [&](std::int64_t count, const char* word) { return grouped(count, locale) + " " + word; };
    // The followed tag is present even at zero, so the list is never empty; the others appear only
    // from a count of 1.
    std::vector<DomainTag> list{{tag(domain.follow, "followed"), std::nullopt}};
    if (domain.nofollow >= 1) list.push_back({tag(domain.nofollow, "nofollow"), std::nullopt});
    if (domain.sponsored >= 1) list.push_back({tag(domain.sponsored, "sponsored"), FigureTone::warning});
    if (domain.ugc >= 1) list.push_back({tag(domain.ugc, "ugc"), std::nullopt});
    if (domain.insecure >= 1) list.push_back({tag(domain.insecure, "http"), FigureTone::warning});
    if (domain.broken >= 1) list.push_back({tag(domain.broken, "broken"), FigureTone::critical});
    return list;
}

const OutboundReport::Domain* find(const OutboundReport& report, const std::optional<std::string>& host)
{
    // No host gives null, as does one that is not in the report. The comparison is exact, with no
    // case folding.
    if (!host) return nullptr;
    for (const auto& domain : report.domains)
        if (domain.host == *host) return &domain;
    return nullptr;
}

// Zero stands for a check that got no status and reads "ERR". Otherwise the code itself is shown:
// 301 is toned ok, 404 critical.
std::optional<Badge> badge(std::int64_t status)
{
    if (status < 0) return std::nullopt;
    if (status == 0) return Badge{"ERR", FigureTone::critical};
    return Badge{std::to_string(status), status < 400 ? FigureTone::ok : FigureTone::critical};
}

std::string shownTarget(const std::string& target)
{
    return eraseAll(eraseAll(target, "https://"), "http://");
}

std::string fileName(const std::string& host, bool domainsOnly)
{
    return host + "-outbound-" + (domainsOnly ? "domains" : "links") + ".csv";
}

std::string exportTitle(bool domainsOnly)
{
    return std::string("Exporting outbound ") + (domainsOnly ? "domains" : "links");
}

} // namespace talvix::OutboundFigures
