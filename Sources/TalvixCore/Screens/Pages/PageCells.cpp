/*
 * Turns a page row's raw figures into the texts and tones of table cells and the quick look. Each
 * cell function pairs a string with a tone; statusTone and responseTone hold the thresholds, and
 * the status tag takes its tint from the same statusTone as the cell, so the two agree from 300
 * up. The quick look's key figures and issue heading are worded differently for a file and a page.
 */
#include "TalvixCore/Screens/Pages/PageCells.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix::PageCells {

namespace {

const std::string dash = "\u2014";

} // namespace

FigureTone statusTone(std::int64_t status)
{
    if (status >= 500) return FigureTone::serverError;
    if (status >= 400) return FigureTone::critical;
    if (status >= 300) return FigureTone::warning;
    return FigureTone::ink2;
}

FigureTone responseTone(double seconds)
{
    // Tests run from the slowest band down, so each needs a lower bound alone: 1.2 s fails the
    // first and stops at the second. NaN fails both and gets plain ink.
    if (seconds >= 1.6) return FigureTone::serverError;
    if (seconds >= 0.8) return FigureTone::warning;
    return FigureTone::ink;
}

Cell status(const PageRow& page)
{
    // The word replaces the number alone; the tone still follows the numeric status, so a blocked
    // page with status 0 is ink2.
    return {page.state == "blocked" ? "blocked" : std::to_string(page.status), statusTone(page.status)};
}

Cell title(const PageRow& page)
{
    if (page.title.empty()) return {dash, FigureTone::ink3};
    return {page.title, FigureTone::ink};
}

Cell depth(const PageRow& page, const std::locale& locale)
{
    return {page.depth < 0 ? dash : grouped(page.depth, locale), FigureTone::ink2};
}

Cell response(const PageRow& page, const std::locale& locale)
{
    return {Studio::ms(page.responseTime, locale), responseTone(page.responseTime)};
}

std::pair<Cell, Cell> timing(const PageRow& page, const std::locale& locale)
{
    // `ttfb` is optional, so its presence is checked before it is read; without it the pair reads
    // "— / " followed by the response time.
    const std::string first = page.ttfb ? Studio::ms(*page.ttfb, locale) : dash;
    return {{first + " / ", FigureTone::ink3}, response(page, locale)};
}

Cell count(std::int64_t value, const std::locale& locale)
{
    return {grouped(value, locale), FigureTone::ink};
}

Cell size(std::int64_t bytes, const std::locale& locale)
{
    return {fileSizeText(bytes, locale), FigureTone::ink};
}

Cell score(const PageRow& page)
{
    // The store yields scores from 1 to 100; anything that is no finite number reads as absent.
    if (!page.linkScore || !std::isfinite(*page.linkScore)) return {dash, FigureTone::ink2};
    // Halves round away from zero, so 41.5 reads "42". The check above has to come first, because
    // converting NaN or infinity to an integer is undefined.
    return {std::to_string(static_cast<std::int64_t>(std::round(*page.linkScore))), FigureTone::ink};
}

Cell weight(const PageRow& page, const std::locale& locale)
{
    if (!page.weight) return {dash, FigureTone::ink2};
    return {fileSizeText(*page.weight, locale), FigureTone::ink};
}

Cell issues(const PageRow& page, const std::locale& locale)
{
    if (page.issueCount == 0) return {dash, FigureTone::ink3};
    return {grouped(page.issueCount, locale), FigureTone::ink};
}

Cell mediaType(const PageRow& page)
{
    return {page.mediaType(), FigureTone::ink2};
}

std::optional<FigureTone> statusTint(std::int64_t status)
{
    // Handled before statusTone, which would give ink2 here instead of no tint.
    if (status < 300) return std::nullopt;
    return statusTone(status);
}

std::string depthTag(const PageRow& page, const std::locale& locale)
{
    // Unlike the table's depth cell, which draws a dash for a negative depth, the tag reads "depth
    // 0".
    return "depth " + grouped(page.depth < 0 ? 0 : page.depth, locale);
}

bool showsPicture(const PageRow& page)
{
    return page.isFile() && page.mediaType().starts_with("image/");
}

namespace {

// The inspector's rule, in the panel's words: a canonical that no search engine can follow is named
// so, never shown as an address, which the row's narrow value would cut down to its last part.
std::string canonicalText(const PageRow& page)
{
    switch (page.canonical) {
    case CanonicalStanding::none:
        break;
    case CanonicalStanding::self:
        return "self";
    case CanonicalStanding::elsewhere:
        return Studio::path(page.canonicalElsewhere);
    case CanonicalStanding::unusable:
        return "unusable";
    }
    // Reached through the break for `none`, and for a value outside the listed cases, so every
    // path returns a text.
    return "none";
}

} // namespace

std::vector<Figure> keyFigures(const PageRow& page, const std::locale& locale, std::optional<PixelSize> picture,
                               std::optional<std::int64_t> usingPages)
{
    // What the Images screen tells of a file; the HTML size, links and canonical are a page's.
    if (page.isFile()) {
        const std::string type = page.mediaType();
        std::vector<Figure> figures;
        // The size must have been supplied and the file must be an image; the figure goes in
        // before the fixed four, so it leads the list.
        if (picture && showsPicture(page))
            figures.push_back({"Dimensions", ImageFigures::dimensions(picture->first, picture->second, locale)});
        figures.insert(figures.end(), {
                                          {"Server response", Studio::ms(page.responseTime, locale)},
                                          {"Size", fileSizeText(page.bytes, locale)},
                                          {"Type", type.empty() ? "\u2014" : type},
                                          {"Referenced by", counted(usingPages.value_or(page.inbound), "page", locale)},
                                      });
        return figures;
    }
    return {
        {"Server response", Studio::ms(page.responseTime, locale)},
        {"HTML size", fileSizeText(page.bytes, locale)},
        {"Inlinks", grouped(page.inbound, locale)},
        {"Outlinks", grouped(page.outbound, locale)},
        {"Canonical", canonicalText(page)},
        {"In sitemap", page.inSitemap ? "yes" : "no"},
    };
}

std::string issuesHeading(const PageRow& page, const std::vector<SEOIssue>& loaded, const std::locale& locale)
{
    const auto issues = CrawlFigures::issues(loaded);
    // Whatever isn't an issue counts as a notice. When all 4 loaded findings are issues, the rest
    // is 0 and the notice part is dropped; a count of 0 issues is still printed.
    const auto notices = static_cast<std::int64_t>(loaded.size()) - issues;
    return std::string(page.isFile() ? "Issues on this file \u00B7 " : "Issues on this page \u00B7 ") +
           grouped(issues, locale) +
           (notices > 0 ? " \u00B7 " + counted(notices, "notice", locale) : "");
}

UsingPages usingPages(const std::vector<std::string>& urls, std::int64_t total, const std::locale& locale,
                      std::size_t room)
{
    UsingPages list;
    for (std::size_t at = 0; at < urls.size() && at < room; ++at)
        list.paths.push_back(Studio::path(urls[at]));
    // Counts from the paths listed, not the addresses read: 10 addresses, room for 8 and a total
    // of 11 give "and 3 more pages". A total below the number listed gives a negative rest and no
    // text.
    const std::int64_t rest = total - static_cast<std::int64_t>(list.paths.size());
    if (rest > 0) list.more = "and " + grouped(rest, locale) + (rest == 1 ? " more page" : " more pages");
    return list;
}

} // namespace talvix::PageCells
