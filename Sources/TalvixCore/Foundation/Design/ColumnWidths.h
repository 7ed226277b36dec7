#pragma once

#include <optional>
#include <vector>

// The widths of a table's columns in the width it is given: fixed columns keep theirs, and the
// flexible ones share the rest. A flexible column may need more than its minimum for its texts to
// read apart (titles that share a long start): with room for every need, each gets its need and
// the rest is shared in proportion to the ideal widths; with less, what is past the minimums goes
// to the columns in proportion to what they lack. When even the minimums do not fit, the table is
// wider than its room and scrolls sideways, rather than squeezing a column until its text is cut
// to nothing, and each flexible column then takes its need. Pure.
namespace talvix::ColumnWidths {

struct Column {
    std::optional<int> fixed; // a fixed width; otherwise flexible
    int minimum = 0;
    int ideal = 0;
    int need = 0; // what its texts need to read apart; below the minimum, the minimum

    bool operator==(const Column&) const = default;
};

std::vector<int> share(const std::vector<Column>& columns, int available);

} // namespace talvix::ColumnWidths
