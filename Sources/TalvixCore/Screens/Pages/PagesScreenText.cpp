/*
 * Builds the wording around the pages table from the view state and counts handed in, without
 * keeping anything between calls. The texts follow the view's tab and restrictions, so the title
 * and explanation of an empty list can be shown together: one quotes the search, the other spells
 * out what narrows the list.
 */
#include "TalvixCore/Screens/Pages/PagesScreenText.h"

#include <vector>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::PagesScreenText {

std::string crawlSize(std::int64_t html, std::int64_t files, const std::locale& locale)
{
    // Only exactly one file takes the singular; zero reads "0 images & files".
    return grouped(html, locale) + " HTML \u00B7 " + grouped(files, locale) +
           (files == 1 ? " image or file" : " images & files");
}

std::string exportTitle(const PagesViewState& view, std::int64_t total, const std::locale& locale)
{
    // A search alone counts as narrowing here, though `hasFilters` ignores it.
    return view.isFiltered() ? "Export " + counted(total, "row", locale) : "Export CSV";
}

std::string footerCount(const PagesViewState& view, std::int64_t total, std::int64_t loaded, const std::locale& locale)
{
    // A view of no tab (a drill-down by status) lists every address, pages and files alike.
    std::string count = view.listsFiles()  ? counted(total, "file", locale)
                        : view.tab.empty() ? counted(total, "URL", locale)
                                           : grouped(total, locale) + (total == 1 ? " HTML response" : " HTML responses");
    // Once `loaded` reaches or passes `total` the suffix goes, so a total that lags behind the
    // rows never reads as rows left to load.
    if (loaded < total) count += " \u00B7 " + grouped(loaded, locale) + " loaded";
    return count;
}

std::map<int, std::int64_t> classCounts(const std::map<int, std::int64_t>& byStatus)
{
    std::map<int, std::int64_t> classes;
    // Integer division makes the class: {200: 5, 204: 1, 404: 2} becomes {2: 6, 4: 2}. Codes below
    // 100 are skipped, so a status of 0 opens no class 0.
    for (const auto& [status, count] : byStatus)
        if (status >= 100) classes[status / 100] += count;
    return classes;
}

std::string footerNote(bool advanced)
{
    return advanced ? "Indexable = potentially indexable from crawl signals \u00B7 double-click opens the Page Inspector"
                    : "Response = server response time, not browser load";
}

std::string loadingLine(const PagesViewState& view)
{
    // The issue is named in preference to the tab, so the files tab also says "pages" while an
    // issue is set.
    if (view.issue) return "Finding pages with \u201C" + *view.issue + "\u201D\u2026";
    return std::string("Loading ") + (view.listsFiles() ? "files" : "pages") + "\u2026";
}

std::string emptyTitle(const PagesViewState& view)
{
    std::string title = std::string("No ") + (view.listsFiles() ? "files" : "pages") + " match";
    if (!view.search.empty()) title += " \u201C" + view.search + "\u201D";
    return title;
}

std::string emptyExplanation(const PagesViewState& view)
{
    // This phrase is always present, so the sentence has its capital and is never just a full
    // stop. The later ones start in lower case because they follow a comma.
    std::vector<std::string> phrases{"Search looks at URLs and titles"};
    if (!view.classes.empty()) {
        std::vector<std::string> names;
        for (const int value : view.classes)
            names.push_back(std::to_string(value) + "xx");
        phrases.push_back("only " + text::joined(names, ", ") + " responses are shown");
    }
    if (view.hasIssues) phrases.push_back("only pages with issues are shown");
    if (view.issue) phrases.push_back("only \u201C" + *view.issue + "\u201D pages are shown");
    return text::joined(phrases, ", ") + ".";
}

} // namespace talvix::PagesScreenText
