/*
 * Draws a site as a text tree, one row per section with its page count, a bar and its issue count.
 * FixList::tree has orderedRows merge the two maps and fix the order, then goes over the rows
 * twice: once to measure the column widths and the largest issue count, once to write lines padded
 * to those widths. Names are shortened before they are measured, so both passes work with the same
 * text.
 */
#include <algorithm>

#include "TalvixCore/Insights/SiteReports/FixList.h"
#include "TalvixCore/Insights/SiteReports/UserCharacters.h"

namespace talvix {

namespace {

struct TreeRow {
    std::string name;
    long long pages = 0;
    long long issues = 0;
};

constexpr std::size_t rowsShownWhole = 12;
constexpr std::size_t sectionsKept = 10;
constexpr std::size_t longestName = 28;
constexpr int barWidth = 20;

// Backticks would open code spans when the tree is pasted elsewhere; long names would push the
// counts out of view.
std::string shownName(std::string_view name)
{
    std::string shown(name);
    std::replace(shown.begin(), shown.end(), '`', '\'');
    if (UserCharacters::count(shown) > longestName) {
        // A 30-character name becomes its first 27 characters plus the ellipsis, 28 in all.
        shown = std::string(UserCharacters::prefix(shown, longestName - 1)) + "…";
    }
    return shown;
}

std::vector<TreeRow> orderedRows(const std::map<std::string, long long>& pages,
                                 const std::map<std::string, long long>& issues)
{
    std::map<std::string, TreeRow> byName;
    for (const auto& [name, count] : pages)
        byName[name] = {name, count, 0};
    // A section found in only one of the maps still gets a row, with 0 for the other figure.
    for (const auto& [name, count] : issues) {
        auto& row = byName[name];
        row.name = name;
        row.issues = count;
    }
    std::vector<TreeRow> rows;
    for (auto& [name, row] : byName)
        rows.push_back(std::move(row));
    // The top-level row sorts last whatever its counts. Names are unique here, so the final
    // comparison settles ties and equal figures give the same order each time.
    std::sort(rows.begin(), rows.end(), [](const TreeRow& a, const TreeRow& b) {
        const bool aTop = a.name == FixList::topLevel;
        const bool bTop = b.name == FixList::topLevel;
        if (aTop != bTop) return bTop;
        if (a.pages != b.pages) return a.pages > b.pages;
        if (a.issues != b.issues) return a.issues > b.issues;
        return a.name < b.name;
    });
    if (rows.size() <= rowsShownWhole) return rows;

    // The top-level row is set aside so that it is not merged. With 13 rows including it, 12
    // sections remain: 10 are kept, 2 merge into one row and the top-level row returns last, 12
    // rows in all.
    std::optional<TreeRow> topLevel;
    if (rows.back().name == FixList::topLevel) {
        topLevel = rows.back();
        rows.pop_back();
    }
    TreeRow others;
    const auto merged = static_cast<long long>(rows.size() - sectionsKept);
    for (auto row = rows.begin() + sectionsKept; row != rows.end(); ++row) {
        others.pages += row->pages;
        others.issues += row->issues;
    }
    others.name = FixList::count(merged, "other section");
    rows.resize(sectionsKept);
    rows.push_back(std::move(others));
    if (topLevel) rows.push_back(std::move(*topLevel));
    return rows;
}

} // namespace

std::string FixList::tree(std::string_view host, const std::map<std::string, long long>& pages,
                          const std::map<std::string, long long>& issues)
{
    const auto rows = orderedRows(pages, issues);
    std::size_t nameWidth = 0;
    std::size_t pageWidth = 0;
    std::size_t issueWidth = 0;
    // Largest issue count of the rows shown, the merged row included; each bar is drawn against
    // it.
    long long scale = 0;
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(shownName(row.name));
        nameWidth = std::max(nameWidth, UserCharacters::count(names.back()));
        pageWidth = std::max(pageWidth, FixList::number(row.pages).size());
        issueWidth = std::max(issueWidth, FixList::number(row.issues).size());
        scale = std::max(scale, row.issues);
    }
    std::string text = shownName(host) + "\n│";
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        std::string cells;
        const auto filled = bar(static_cast<double>(row.issues), static_cast<double>(scale), barWidth);
        for (long long cell = 0; cell < filled; ++cell)
            cells += "█";
        text += "\n";
        text += index + 1 == rows.size() ? "└── " : "├── ";
        text += UserCharacters::padRight(names[index], nameWidth) + "  ";
        text += UserCharacters::padLeft(FixList::number(row.pages), pageWidth) + " ";
        // The space after "page" keeps the bars in one column.
        text += row.pages == 1 ? "page " : "pages";
        text += "  " + UserCharacters::padRight(cells, barWidth) + "  ";
        text += UserCharacters::padLeft(FixList::number(row.issues), issueWidth) + " ";
        text += row.issues == 1 ? "issue" : "issues";
    }
    return text;
}

} // namespace talvix
