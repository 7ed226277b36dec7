/*
 * Maps the labels and values shown on the dashboard to places in the app. Each function builds an
 * OverviewDrill, a route with an optional pages preset and an optional issue filter, and nothing
 * happens until run() applies it to a model. Most drills go through pages() and a Query that
 * spells out only what differs from its defaults. Labels are matched by their exact text, so
 * rewording one on the dashboard means changing it here too.
 */
#include "TalvixApp/Screens/Overview/OverviewDrills.h"

#include <charconv>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixCore/Foundation/Records/FileKinds.h"

namespace talvix {

// For the pages screen both the preset and the filter are set, even when empty, so nothing from an
// earlier drill lingers. They go in before the route, so the model already holds them when the
// screen changes. Other screens leave both as they were.
void OverviewDrill::run(CrawlModel& model) const
{
    if (route.screen() == Route::Screen::pages) {
        model.setPagesPreset(preset);
        model.setPagesIssueFilter(issueFilter);
    }
    model.setRoute(route);
}

namespace OverviewDrills {
namespace {

// Callers name only the fields they need. Designated initialisers must follow the declaration
// order, so moving a field here breaks the calls that use it. The defaults sort by depth,
// ascending, which is why the deepest-first drills only turn ascending off.
struct Query {
    std::string tab = {};
    std::string status = {};
    std::string sort = "depth";
    bool ascending = true;
    std::set<int> classes = {};
    std::optional<int> depth = std::nullopt;
    std::optional<std::string> issue = std::nullopt;
};

// Query arrives by value, so its strings and set can be moved into the preset instead of copied.
PagesPreset preset(std::string label, Query query)
{
    PagesPreset made;
    made.label = std::move(label);
    made.tab = std::move(query.tab);
    made.classes = std::move(query.classes);
    made.issue = std::move(query.issue);
    made.status = std::move(query.status);
    made.depth = query.depth;
    made.sort = std::move(query.sort);
    made.ascending = query.ascending;
    return made;
}

// The issue filter is left empty, so running such a drill also clears a filter set earlier.
OverviewDrill pages(std::string label, Query query)
{
    return {Route::Screen::pages, preset(std::move(label), std::move(query)), std::nullopt};
}

// The digit serves both as label and as filter: 4 gives the label 4xx and the class set holding 4.
OverviewDrill statusClass(int digit)
{
    return pages(std::to_string(digit) + "xx", {.classes = {digit}});
}

// Accepts a text only if all of it is a non-negative int. "3" gives 3, while "3+" stops before the
// end and gives nothing, as do "-1", an empty text and a number too large for int. The empty test
// must stay ahead of front().
std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// Some figures go by two labels and share one drill. A label not listed gives nothing, which the
// caller must handle.
std::optional<OverviewDrill> summary(std::string_view label)
{
    if (label == "HTML pages") return pages("HTML pages", {.tab = "HTML"});
    if (label == "Images & files") return pages("Images & files", {.tab = "files", .sort = "size", .ascending = false});
    if (label == "Internal links") return pages("Most linked", {.tab = "HTML", .sort = "links", .ascending = false});
    if (label == "Issues") return OverviewDrill{Route::Screen::issues, std::nullopt, std::nullopt};
    if (label == "Potentially indexable") return pages("Potentially indexable", {.tab = "HTML", .status = "indexable"});
    if (label == "p50 · p90" || label == "Server response") return slowestFirst();
    if (label == "Transferred") return pages("Largest first", {.sort = "size", .ascending = false});
    if (label == "Deepest" || label == "Deepest page")
        return pages("Deepest first", {.tab = "HTML", .ascending = false});
    return std::nullopt;
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The transparent comparison lets ratio() search with a string_view without building a
// string.
const std::map<std::string, PagesPreset, std::less<>>& ratioPresets()
{
    static const std::map<std::string, PagesPreset, std::less<>> presets{
        {"Indexable share", preset("Potentially indexable", {.tab = "HTML", .status = "indexable"})},
        {"Crawl efficiency", preset("Working HTML pages", {.tab = "HTML", .status = "ok"})},
        {"Sitemap coverage", preset("Indexable, not in sitemap", {.tab = "HTML", .status = "notInSitemap"})},
        {"Sitemap orphans", preset("Sitemap orphans", {.tab = "HTML", .status = "sitemapOrphan"})},
        {"Within three clicks", preset("Within three clicks", {.tab = "HTML", .status = "shallow"})},
        {"Link concentration", preset("Most linked", {.tab = "HTML", .sort = "links", .ascending = false})},
        {"Duplicate share", preset("Duplicated pages", {.tab = "HTML", .status = "duplicate"})},
        {"Alt text coverage", preset("Images missing alt", {.tab = "HTML", .status = "missingAlt"})},
        {"Structured data coverage", preset("Without structured data", {.tab = "HTML", .status = "noSchema"})},
        {"Compressed HTML", preset("Not compressed", {.tab = "HTML", .status = "uncompressed"})},
    };
    return presets;
}

// The preset is copied out of the shared map, so the drill can be moved or changed freely.
std::optional<OverviewDrill> ratio(std::string_view name)
{
    const auto& presets = ratioPresets();
    const auto found = presets.find(name);
    if (found == presets.end()) return std::nullopt;
    return OverviewDrill{Route::Screen::pages, found->second, std::nullopt};
}

// Only the first character counts: a label starting with 404 opens the 4xx class. An empty label,
// or one that does not start with a digit, opens 2xx.
OverviewDrill statusSlice(std::string_view label)
{
    const bool digit = !label.empty() && label.front() >= '0' && label.front() <= '9';
    return statusClass(digit ? label.front() - '0' : 2);
}

// Integer division drops the last two digits, so 503 becomes class 5.
OverviewDrill statusCode(std::int64_t code)
{
    return statusClass(static_cast<int>(code / 100));
}

// The issue travels inside the preset here, not as the separate filter that allPagesWith uses.
OverviewDrill robots()
{
    return pages("Blocked by robots.txt", {.issue = std::string(robotsIssue)});
}

OverviewDrill slowestFirst()
{
    return pages("Slowest first", {.tab = "HTML", .sort = "response", .ascending = false});
}

// A plain number opens exactly that depth, with the singular only for one: "1" reads 1 click deep,
// "2" reads 2 clicks deep. Any other text is taken as the open-ended last column and lists the
// deepest pages first.
OverviewDrill depthColumn(std::string_view label)
{
    if (const auto depth = wholeNumber(label))
        return pages(std::to_string(*depth) + " click" + (*depth == 1 ? "" : "s") + " deep",
                     {.tab = "HTML", .depth = *depth});
    return pages("More than 3 clicks deep", {.tab = "HTML", .status = "deep", .ascending = false});
}

OverviewDrill singleInlink()
{
    return pages("Single inlink", {.tab = "HTML", .status = "singleInlink"});
}

std::optional<OverviewDrill> indexability(std::string_view label)
{
    if (label == "Potentially indexable") return pages("Potentially indexable", {.tab = "HTML", .status = "indexable"});
    if (label == "Canonicalised elsewhere")
        return pages("Canonicalised elsewhere", {.tab = "HTML", .status = "canonicalised"});
    if (label == "noindex") return pages("noindex", {.tab = "HTML", .status = "noindex"});
    if (label == "Not 2xx") return pages("Not 2xx", {.tab = "HTML", .status = "not2xx"});
    return std::nullopt;
}

// The preset's own label may differ from the one clicked, but the status values are the ones
// ratioPresets() uses, so both routes lead to the same set of pages.
std::optional<OverviewDrill> sitemap(std::string_view label)
{
    if (label == "In sitemap and crawled") return pages("In sitemap", {.tab = "HTML", .status = "inSitemap"});
    if (label == "Indexable, not in sitemap")
        return pages("Indexable, not in sitemap", {.tab = "HTML", .status = "notInSitemap"});
    if (label == "In sitemap, not linked") return pages("Sitemap orphans", {.tab = "HTML", .status = "sitemapOrphan"});
    return std::nullopt;
}

OverviewDrill contentSlice(std::string_view label)
{
    if (label == "HTML") return pages("HTML pages", {.tab = "HTML"});
    // A kind's slice opens on its files alone, which its chip names and clears.
    for (const auto kind : FileKinds::labels)
        if (label == kind)
            return pages(std::string(kind), {.tab = "files", .status = FileKinds::pageSet(kind), .sort = "size",
                                             .ascending = false});
    // A label that is neither HTML nor a known kind falls back to all files, largest first, so
    // this function has an answer for any text.
    return pages("Images & files", {.tab = "files", .sort = "size", .ascending = false});
}

OverviewDrill inspect(const std::string& url)
{
    return {Route::inspector(url), std::nullopt, std::nullopt};
}

// Passing no preset matters as much as the filter: run() then clears an earlier preset, which
// could otherwise narrow the list of pages with this issue.
OverviewDrill allPagesWith(const std::string& issueType)
{
    return {Route::Screen::pages, std::nullopt, issueType};
}

} // namespace OverviewDrills

} // namespace talvix
