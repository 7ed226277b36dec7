#pragma once

#include <optional>
#include <vector>

// The widths of a table's columns in the width it is given: fixed columns keep theirs, and the
// flexible ones share the rest in proportion to their ideal widths, never below their minimums.
// When even the minimums do not fit, the table is wider than its room and scrolls sideways, rather
// than squeezing a column until its text is cut to nothing. Pure.
namespace talvix::ColumnWidths {

struct Column {
    std::optional<int> fixed; // a fixed width; otherwise flexible
    int minimum = 0;
    int ideal = 0;
};

std::vector<int> share(const std::vector<Column>& columns, int available);

} // namespace talvix::ColumnWidths
