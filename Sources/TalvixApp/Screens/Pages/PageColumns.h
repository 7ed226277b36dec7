#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "TalvixCore/Screens/Pages/PageSort.h"

namespace talvix {

// The columns of the pages browser's three tables. A fixed column has `width`; a resizable one
// `minimum` and `ideal`. `value` is what a click on its header sorts by.
struct PageColumn {
    enum class Cell { url, status, indexability, title, depth, response, timing, size, inbound, outbound, score,
                      weight, issues, mediaType };
    QString title;
    Cell cell;
    PageSortValue value;
    std::optional<int> width;
    int minimum = 0;
    int ideal = 0;
    bool trailing = false;
};

enum class PageColumnSet { basic, advanced, files };

const std::vector<PageColumn>& pageColumns(PageColumnSet table);
// The column whose header shows `sort` (the first with its value); none when the set lacks it.
std::optional<int> sortedColumn(PageColumnSet table, const std::optional<PageSort>& sort);

} // namespace talvix
