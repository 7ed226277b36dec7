#include "TalvixCore/Foundation/Design/ColumnWidths.h"

#include <algorithm>

namespace talvix::ColumnWidths {

std::vector<int> share(const std::vector<Column>& columns, int available)
{
    std::vector<int> widths(columns.size(), 0);
    int rest = available;
    std::vector<std::size_t> flexible;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (columns[index].fixed) {
            widths[index] = *columns[index].fixed;
            rest -= widths[index];
        } else {
            flexible.push_back(index);
        }
    }
    // Columns that would fall below their minimum take it, and the others share what is left;
    // repeated until every share is at least its minimum.
    std::vector<bool> pinned(columns.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        int room = rest;
        long long ideals = 0;
        for (const std::size_t index : flexible) {
            if (pinned[index])
                room -= columns[index].minimum;
            else
                ideals += std::max(1, columns[index].ideal);
        }
        for (const std::size_t index : flexible) {
            if (pinned[index]) {
                widths[index] = columns[index].minimum;
                continue;
            }
            const long long share =
                ideals > 0 ? std::max(0LL, static_cast<long long>(room)) * std::max(1, columns[index].ideal) / ideals
                           : 0;
            widths[index] = static_cast<int>(share);
            if (widths[index] < columns[index].minimum) {
                pinned[index] = true;
                changed = true;
            }
        }
    }
    // What whole-pixel shares leave over goes to the first flexible column.
    int used = 0;
    for (const int width : widths)
        used += width;
    if (!flexible.empty() && used < available) widths[flexible.front()] += available - used;
    return widths;
}

} // namespace talvix::ColumnWidths
