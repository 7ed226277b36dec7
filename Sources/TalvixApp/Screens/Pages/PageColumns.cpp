/*
 * Defines the pages browser's three column sets as constant tables and finds the column that
 * belongs to a sort. The position of an entry in its table is the column index, so reordering
 * entries reorders the columns. What a cell shows and what its header sorts by are separate
 * values, and two columns may share a sort value.
 */
#include "TalvixApp/Screens/Pages/PageColumns.h"

namespace talvix {

namespace {

using Cell = PageColumn::Cell;
using Value = PageSortValue;

// Leaves `minimum` and `ideal` at 0, as they have no meaning beside a set width.
PageColumn fixed(const char* title, Cell cell, Value value, int width, bool trailing = false)
{
    return {QString::fromUtf8(title), cell, value, width, 0, 0, trailing};
}

// The empty `width` is what marks a column as resizable.
PageColumn resizable(const char* title, Cell cell, Value value, int minimum, int ideal)
{
    return {QString::fromUtf8(title), cell, value, std::nullopt, minimum, ideal, false};
}

// "999 bytes" whole in the table's 12-point monospaced figures, with the cell's margins.
constexpr int sizeWidth = 82;

} // namespace

// The tables are built on the first call and live until the program ends, so callers may keep the
// returned reference.
const std::vector<PageColumn>& pageColumns(PageColumnSet table)
{
    static const std::vector<PageColumn> basic{
        resizable("URL", Cell::url, Value::url, 180, 320),
        fixed("Status", Cell::status, Value::status, 54),
        resizable("Title", Cell::title, Value::title, 140, 260),
        fixed("Depth", Cell::depth, Value::depth, 52, true),
        fixed("Response", Cell::response, Value::responseTime, 74, true),
        fixed("Inlinks", Cell::inbound, Value::inbound, 58, true),
        fixed("Issues", Cell::issues, Value::issueCount, 52, true),
    };
    static const std::vector<PageColumn> advanced{
        // Room for "…/asyncio-task/index.html": narrower, the addresses of one folder look alike.
        resizable("URL", Cell::url, Value::url, 200, 210),
        fixed("Status", Cell::status, Value::status, 54),
        fixed("Indexability", Cell::indexability, Value::status, 98),
        resizable("Title", Cell::title, Value::title, 100, 140),
        fixed("Depth", Cell::depth, Value::depth, 52, true),
        fixed("TTFB / total", Cell::timing, Value::responseTime, 112, true),
        fixed("Size", Cell::size, Value::bytes, sizeWidth, true),
        fixed("Inlinks", Cell::inbound, Value::inbound, 58, true),
        fixed("Outlinks", Cell::outbound, Value::outbound, 64, true),
        fixed("Score", Cell::score, Value::sortScore, 50, true),
        fixed("Weight", Cell::weight, Value::sortWeight, 72, true),
        fixed("Issues", Cell::issues, Value::issueCount, 52, true),
    };
    static const std::vector<PageColumn> files{
        resizable("URL", Cell::url, Value::url, 180, 360),
        fixed("Status", Cell::status, Value::status, 54),
        fixed("MIME type", Cell::mediaType, Value::contentType, 150),
        fixed("Size", Cell::size, Value::bytes, sizeWidth, true),
        fixed("Referenced by", Cell::inbound, Value::inbound, 100, true),
    };
    switch (table) {
    case PageColumnSet::basic: return basic;
    case PageColumnSet::advanced: return advanced;
    case PageColumnSet::files: return files;
    }
    // Reached only by a value outside the enumeration.
    return basic;
}

std::optional<int> sortedColumn(PageColumnSet table, const std::optional<PageSort>& sort)
{
    if (!sort) return std::nullopt;
    const auto& columns = pageColumns(table);
    for (std::size_t index = 0; index < columns.size(); ++index)
        if (columns[index].value == sort->value) return static_cast<int>(index);
    return std::nullopt;
}

} // namespace talvix
