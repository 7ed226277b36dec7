/*
 * Counts one direction of a page's links in a single pass and words the totals for the links
 * sheet, with the page's links to itself kept out of the main figures.
 */
#include "TalvixCore/Screens/Inspector/LinksSheetText.h"

#include <unordered_set>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix::LinksSheetText {

Side side(const std::vector<LinkRow>& rows, const std::string& page)
{
    Side counted;
    // The views borrow the text of `rows`, which outlives the set. Three rows from two other pages
    // give links 3 and pages 2.
    std::unordered_set<std::string_view> pages;
    for (const auto& row : rows) {
        if (!CrawlFigures::linksAnotherPage(row.url, page)) {
            ++counted.itself;
            continue;
        }
        ++counted.links;
        pages.insert(row.url);
    }
    counted.pages = static_cast<std::int64_t>(pages.size());
    return counted;
}

std::string count(std::int64_t shownLinks, const Side& side, const std::locale& locale)
{
    // The total covers other pages only, so `shownLinks` must leave out links to the page itself
    // as well.
    if (shownLinks == side.links) return grouped(side.links, locale);
    return grouped(shownLinks, locale) + " of " + grouped(side.links, locale);
}

std::string subtitle(bool incoming, const Side& side, const std::locale& locale)
{
    std::string text = std::string(incoming ? "links from " : "links to ") + counted(side.pages, "page", locale);
    if (side.itself > 0)
        text += " \u00B7 " + grouped(side.itself, locale) + (incoming ? " from" : " to") + " the page itself";
    return text;
}

} // namespace talvix::LinksSheetText
