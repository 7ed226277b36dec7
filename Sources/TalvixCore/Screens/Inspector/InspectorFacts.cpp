/*
 * Turns one page record into the rows of the inspector's content sections, as plain values with
 * text and tones already decided. Each section has its own function and can be built in any order,
 * since none keeps state. Data that sits in the record's optional extras, such as measured widths,
 * byte counts, social tags and alternates, is checked for first, and its rows shrink or drop out
 * without it. Long lists are cut to a fixed length, and status colours come from one shared
 * function so that the lists agree.
 */
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Analysis/Analyzer/CanonicalStanding.h"
#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Analysis/Analyzer/UnusableCanonicals.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix::InspectorFacts {

namespace {

constexpr const char* dash = "\u2014";

std::string plural(std::int64_t count, const std::string& noun, const std::locale& locale)
{
    return counted(count, noun, locale);
}

// Counts graphemes, not bytes, so an accented letter or an emoji made of several code points
// counts as one character.
std::int64_t characters(const std::string& text)
{
    return static_cast<std::int64_t>(graphemes(text).size());
}

// An empty text gets a warning row and no bar at all, whereas a text without a measured width
// still gets a bar object carrying its character count.
MetaRow textWithBar(const std::string& label, const std::string& text, std::optional<double> pixels, double limit,
                    const std::locale& locale)
{
    if (text.empty()) return {textRow(label, "Missing", false, FigureTone::warning), std::nullopt};
    return {textRow(label, text), widthBar(pixels, limit, characters(text), locale)};
}

} // namespace

// Delegates to the page cells' colours, so the inspector's lists match them.
FigureTone statusTone(std::int64_t status)
{
    return PageCells::statusTone(status);
}

// With a limit of 600, a width of 560 gives a ratio of about 0.93, hence a warning and a fill of
// 560 / 720, about 0.78. A width of 640 passes the limit, so it is critical and marked as
// shortened. Without a width the ratio is 0: the tone stays ok, the gauge is off and the figure is
// empty.
WidthBar widthBar(std::optional<double> pixels, double limit, std::int64_t characterCount, const std::locale& locale)
{
    const double p = pixels.value_or(0);
    const double ratio = limit > 0 ? p / limit : 0;
    WidthBar bar;
    bar.gauge = pixels.has_value();
    bar.tone = ratio > 1 ? FigureTone::critical : ratio > 0.9 ? FigureTone::warning : FigureTone::ok;
    // The gauge runs to 120% of the limit so that a modest overrun is still visible; the clamp
    // holds larger ones at full. A limit of 0 or less gives 0 rather than a division by zero.
    bar.fill = limit > 0 ? std::clamp(p / (limit * 1.2), 0.0, 1.0) : 0;
    if (pixels)
        bar.figure = grouped(static_cast<std::int64_t>(std::trunc(p)), locale) + " / " +
                     grouped(static_cast<std::int64_t>(std::trunc(limit)), locale) + " px";
    bar.characters = grouped(characterCount, locale) + " characters";
    bar.shortened = ratio > 1;
    return bar;
}

std::optional<std::int64_t> textPercent(const PageRecord& page)
{
    // The byte check also guards the division below.
    if (!page.extras || page.extras->htmlBytes <= 0) return std::nullopt;
    // Capped at 1 so that more text than HTML bytes can't read as over 100%. For example, 1,500
    // bytes of text in 40,000 of HTML is 3.75%, shown as 4.
    const double share = std::min(static_cast<double>(page.extras->textBytes) / static_cast<double>(page.extras->htmlBytes), 1.0);
    return static_cast<std::int64_t>(std::round(share * 100));
}

std::vector<MetaRow> metadata(const PageRecord& page, const std::locale& locale)
{
    const auto& extras = page.extras;
    std::vector<MetaRow> rows;
    rows.push_back(textWithBar("Title", page.title, extras ? std::optional(extras->titlePixels) : std::nullopt,
                               SEOText::titleLimit, locale));
    rows.push_back(textWithBar("Meta description", page.description,
                               extras ? std::optional(extras->descriptionPixels) : std::nullopt,
                               SEOText::descriptionLimit, locale));
    std::string canonicals;
    for (const auto& canonical : page.canonicals) {
        if (!canonicals.empty()) canonicals += ", ";
        canonicals += (canonical == page.finalURL ? "self \u00B7 " : "") + Studio::path(canonical);
    }
    // An unusable canonical takes over the whole row: the joined list built above is shown only
    // when there is none.
    if (const auto* unusable = firstUnusableCanonical(page)) {
        // A canonical written as a file path or another scheme is there, but no search engine can
        // use it: the page shows what it says, and that it counts for nothing.
        rows.push_back({runsRow("Canonical", {FactRun{shownHref(unusable->href), FigureTone::ink, true},
                                              FactRun{"  unusable: " + unusableReason(unusable->href),
                                                      FigureTone::warning}}),
                        std::nullopt});
    } else {
        rows.push_back(
            {page.canonicals.empty() ? textRow("Canonical", "None") : textRow("Canonical", canonicals, true),
             std::nullopt});
    }
    rows.push_back({page.language.empty() ? textRow("Language", "Not declared") : textRow("Language", page.language, true),
                    std::nullopt});
    rows.push_back({page.viewport.empty() ? textRow("Viewport", "Missing") : textRow("Viewport", page.viewport, true),
                    std::nullopt});
    // A percentage exists only when the page has extras, which is what allows `extras` to be
    // dereferenced inside this block.
    if (const auto percent = textPercent(page)) {
        FactRow row =
            runsRow("Text to HTML", {FactRun{std::to_string(*percent) + "%", FigureTone::ink, true},
                                     FactRun{"  " + fileSizeText(extras->textBytes, locale) + " of visible text in " +
                                                 fileSizeText(extras->htmlBytes, locale) + " of HTML",
                                             FigureTone::ink3}});
        rows.push_back({row, std::nullopt});
    }
    return rows;
}

Outline outline(const PageRecord& page, const std::locale& locale)
{
    Outline result;
    result.none = page.headings.empty();
    // Only the first 200 headings are examined, so the counts in the summary match the rows that
    // are actually marked.
    const std::size_t shown = std::min<std::size_t>(page.headings.size(), 200);
    std::int64_t empties = 0;
    std::int64_t skips = 0;
    for (std::size_t index = 0; index < shown; ++index) {
        const auto& heading = page.headings[index];
        OutlineRow row;
        row.level = heading.level;
        row.text = heading.text;
        row.empty = heading.text.empty();
        // Only going deeper by more than one level is a skip: H2 to H4 is, since 2 + 1 < 4, while
        // H4 back to H2 is not. The first heading has no predecessor and is never marked.
        if (index > 0 && page.headings[index - 1].level + 1 < heading.level) row.skipsFrom = page.headings[index - 1].level;
        // A heading that is both empty and a skip gets the tooltip for being empty, but adds to
        // both counts.
        if (row.empty)
            row.tooltip = "Empty heading: add text, or remove the element if it\u2019s only used for spacing.";
        else if (row.skipsFrom)
            row.tooltip = "Heading level skipped: H" + std::to_string(*row.skipsFrom) + " is followed by H" +
                          std::to_string(row.level) + ".";
        empties += row.empty ? 1 : 0;
        skips += row.skipsFrom ? 1 : 0;
        result.rows.push_back(std::move(row));
    }
    if (empties + skips > 0) {
        std::vector<std::string> phrases;
        if (empties > 0) phrases.push_back(plural(empties, "empty heading", locale));
        if (skips > 0) phrases.push_back(plural(skips, "skipped level", locale));
        for (std::size_t index = 0; index < phrases.size(); ++index)
            result.summary += (index > 0 ? " \u00B7 " : "") + phrases[index];
        result.summary += ", marked below";
        // Skipped levels alone leave the summary without the warning colour.
        result.summaryWarning = empties > 0;
    }
    // The size is unsigned, so this test also keeps the subtraction from wrapping round: 250
    // headings give 50 more.
    if (page.headings.size() > 200)
        result.more =
            grouped(static_cast<std::int64_t>(page.headings.size() - 200), locale) + " more headings not shown";
    result.words = grouped(page.wordCount, locale) + " words of visible text \u00B7 a measurement, not a target";
    return result;
}

namespace {

// The none case leaves the switch for the final return, which also gives the function a result for
// a value outside the listed cases.
std::string canonicalVerdict(CanonicalStanding standing)
{
    switch (standing) {
    case CanonicalStanding::none:
        break;
    case CanonicalStanding::self:
        return "Self-referencing";
    case CanonicalStanding::elsewhere:
        return "Points elsewhere";
    case CanonicalStanding::unusable:
        return "Unusable";
    }
    return "None";
}

} // namespace

// Returns the same five rows for each page, with a stated fallback wherever the page has no value,
// so that absence is visible too.
std::vector<FactRow> indexability(const PageRecord& page)
{
    std::string robots;
    for (const auto& directive : page.robots)
        robots += (robots.empty() ? "" : ", ") + directive;
    return {
        textRow("robots.txt", page.state == "blocked" ? "Disallowed for Kelmar" : "Allowed"),
        textRow("Meta robots", robots.empty() ? "Not present" : robots, true),
        textRow("X-Robots-Tag", page.xRobots.empty() ? "Not present" : page.xRobots, true),
        textRow("Canonical", canonicalVerdict(canonicalStanding(page))),
        textRow("XML sitemap", page.inSitemap ? "Listed" : "Not listed"),
    };
}

std::vector<FactRow> social(const PageRecord& page)
{
    std::vector<FactRow> rows;
    if (!page.extras) return rows;
    // A std::map keeps plain character order.
    for (const auto& [name, content] : page.extras->openGraph) {
        FactRow row = textRow(name, content, true);
        row.maxLines = 2;
        row.middleElide = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Alternate> international(const PageRecord& page, const std::vector<LinkRow>& hreflangRows)
{
    std::vector<Alternate> rows;
    if (!page.extras) return rows;
    for (const auto& alternate : page.extras->hreflang) {
        // Stays 0 when no link row has exactly this address; the first matching row decides. A
        // status below 1 is shown as a dash.
        int status = 0;
        for (const auto& row : hreflangRows)
            if (row.url == alternate.url) {
                status = row.status;
                break;
            }
        rows.push_back({alternate.lang, status >= 1 ? std::to_string(status) : dash, statusTone(status),
                        alternate.url == page.finalURL ? "this page" : Studio::path(alternate.url),
                        !SEOText::validHreflang(alternate.lang)});
    }
    return rows;
}

// Lists the first 12 links in the order given and looks up a status for those alone.
LinkColumn linkColumn(const std::vector<PageLink>& links, std::int64_t total,
                      const std::function<int(const std::string&)>& status, const std::locale& locale)
{
    LinkColumn column;
    const std::size_t shown = std::min<std::size_t>(links.size(), 12);
    for (std::size_t index = 0; index < shown; ++index) {
        const auto& link = links[index];
        // An empty std::function throws when called, so a caller without a status source gets 0,
        // shown as a dash.
        const int code = status ? status(link.url) : 0;
        column.rows.push_back({link.url, code > 0 ? std::to_string(code) : dash, statusTone(code), Studio::path(link.url),
                               link.anchor.empty() ? std::string() : "\u201C" + link.anchor + "\u201D"});
    }
    // The larger of the two counts is used, so a total below the loaded number can't hide links:
    // with 15 loaded and a total of 0, the note says 3 more; with a total of 30 it says 18.
    const auto rest = std::max(total, static_cast<std::int64_t>(links.size())) - static_cast<std::int64_t>(shown);
    if (rest > 0) column.more = grouped(rest, locale) + " more";
    return column;
}

// With room 300, gap 10, an address needing 250 and an anchor needing 100, 290 is shared. The
// address would leave 40, but a third is about 96.7, so the anchor gets 96.7 and the address
// 193.3.
LinkRowWidths linkRowWidths(double room, double addressNeeds, double anchorNeeds, double gap)
{
    constexpr double widestAnchor = 120;
    constexpr double leastAnchor = 36;
    room = std::max(0.0, room);
    const double shared = std::max(0.0, room - gap);
    const double anchor = std::min({anchorNeeds, widestAnchor, std::max(shared - addressNeeds, shared / 3)});
    // The threshold is the smaller of the need and 36, so a short anchor needing 20 still shows if
    // it gets its 20. When the anchor is dropped, the address takes the gap as well.
    if (anchorNeeds <= 0 || anchor < std::min(anchorNeeds, leastAnchor)) return {room, 0};
    return {shared - anchor, anchor};
}

// Covers the first 10 images in page order.
std::vector<ImageLine> images(const PageRecord& page)
{
    std::vector<ImageLine> rows;
    const std::size_t shown = std::min<std::size_t>(page.images.size(), 10);
    for (std::size_t index = 0; index < shown; ++index) {
        const auto& image = page.images[index];
        // The optional must be tested before its text is read. A missing attribute is a warning,
        // while an empty one is a valid way to mark decoration and stays in the quiet tone.
        if (!image.alt)
            rows.push_back({Studio::path(image.url), "no alt attribute", FigureTone::warning, false});
        else if (image.alt->empty())
            rows.push_back({Studio::path(image.url), "alt=\"\" (decorative)", FigureTone::ink3, true});
        else
            rows.push_back({Studio::path(image.url), "alt \u201C" + *image.alt + "\u201D", FigureTone::ink3, true});
    }
    return rows;
}

} // namespace talvix::InspectorFacts
