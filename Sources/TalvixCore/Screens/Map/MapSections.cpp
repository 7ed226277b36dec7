/*
 * Turns a site tree into the list rows, page indices and caption of the full-window map. Each
 * function works its answer out afresh from its arguments and keeps nothing between calls. A
 * section is named throughout by its index in `graph.sections()`, the number a node carries in
 * `section`, so a row's `section` can go straight to `members` or `subtitle`. `matching` and
 * `members` walk the nodes in order, so their results ascend as `MapScene::highlight` needs.
 */
#include "TalvixCore/Screens/Map/MapSections.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::MapSections {

std::vector<Row> rows(const SiteGraph& graph, std::size_t limit)
{
    const auto& sections = graph.sections();
    std::vector<std::int64_t> issues(sections.size(), 0);
    for (const auto& node : graph.nodes()) {
        // A node whose section is outside the tree adds its issues to no row.
        if (node.section >= 0 && node.section < static_cast<int>(sections.size()))
            issues[static_cast<std::size_t>(node.section)] += node.issues;
    }
    std::vector<int> order(sections.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts by `count` while a row shows `pages`, so the shown figures need not fall: count 50
    // with 10 pages stands above count 30 with 30.
    std::stable_sort(order.begin(), order.end(), [&sections](int a, int b) {
        return sections[static_cast<std::size_t>(a)].count > sections[static_cast<std::size_t>(b)].count;
    });
    const auto slots = graph.paletteSlots(6);
    std::vector<Row> result;
    for (std::size_t i = 0; i < order.size() && i < limit; ++i) {
        const auto section = static_cast<std::size_t>(order[i]);
        result.push_back({order[i], graph.sectionLabel(order[i]), sections[section].pages, issues[section], slots[section]});
    }
    return result;
}

ListWidths listWidths(double widestLabel, double widestPages, double widestIssues, double around, double least,
                      double most)
{
    ListWidths widths;
    widths.pages = std::max(0.0, widestPages);
    widths.issues = std::max(0.0, widestIssues);
    // The inner max keeps the upper bound from falling below `least`, which `std::clamp` requires.
    // Widths 90 + 30 + 20 with 60 around give 200, raised to 220 when `least` is 220.
    widths.column = std::clamp(std::max(0.0, widestLabel) + widths.pages + widths.issues + around, least, std::max(least, most));
    return widths;
}

std::vector<int> matching(const SiteGraph& graph, std::string_view query)
{
    const std::string wanted = text::lowercased(query);
    std::vector<int> found;
    const auto& nodes = graph.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // An empty query is found in every address, so it returns all pages.
        if (text::lowercased(nodes[i].url).find(wanted) != std::string::npos) found.push_back(static_cast<int>(i));
    }
    return found;
}

std::vector<int> members(const SiteGraph& graph, int section)
{
    std::vector<int> found;
    // Without this check, -1 would gather the nodes that carry -1 as their section.
    if (section < 0 || section >= static_cast<int>(graph.sections().size())) return found;
    const auto& nodes = graph.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].section == section) found.push_back(static_cast<int>(i));
    }
    return found;
}

std::string subtitle(const SiteGraph& graph, std::string_view query, std::size_t matches, std::optional<int> section,
                     const std::optional<std::string>& carried, const std::locale& locale)
{
    if (!query.empty())
        return groupedNumber(static_cast<std::int64_t>(matches), locale) +
               (matches == 1 ? " page matches \u201C" : " pages match \u201C") +
               std::string(query) + "\u201D";
    // An index outside the tree counts as no section, which also guards the lookup below.
    if (!section || *section < 0 || *section >= static_cast<int>(graph.sections().size()))
        return carried ? *carried : "Click a page to select it \u00B7 hover for details";
    const int pages = graph.sections()[static_cast<std::size_t>(*section)].pages;
    return "Showing " + graph.sectionLabel(*section) + " \u00B7 " + groupedNumber(pages, locale) +
           (pages == 1 ? " page" : " pages");
}

StatusTag statusTag(int status)
{
    if (status < 1) return {"queued", StatusTag::Tint::none};
    // Tested from the highest down: 503 is serverError, 404 critical, 301 warning, 200 none.
    const auto tint = status >= 500   ? StatusTag::Tint::serverError
                      : status >= 400 ? StatusTag::Tint::critical
                      : status >= 300 ? StatusTag::Tint::warning
                                      : StatusTag::Tint::none;
    return {std::to_string(status), tint};
}

} // namespace talvix::MapSections
