#pragma once

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// A row of columns, one per bucket, scaled to the largest bucket; and the shortening of a long
// bucket list by merging its tail, which the dashboard and the printed report apply to depths.
struct ColumnsFigures {
    static constexpr double rowHeight = 66;
    static constexpr double fullHeight = 46;
    static constexpr double minimumHeight = 2;
    // Before the columns have grown they stand at this share of their height.
    static constexpr double seedShare = 0.02;

    // The largest count; 1 for an empty list or one whose counts are all below 2.
    static std::int64_t scaleMaximum(const std::vector<Distribution>& values);
    // The column's height at `growth` (0 before the columns grow, 1 once grown), never below the
    // minimum.
    static double height(std::int64_t count, std::int64_t scaleMaximum, double growth);
    // A column at `position` is slow from `slowFrom` on.
    static bool slow(std::size_t position, std::optional<std::size_t> slowFrom)
    {
        return slowFrom && position >= *slowFrom;
    }
    // A column without pages cannot be clicked.
    static bool clickable(std::int64_t count) { return count > 0; }

    // At most `limit` buckets (at least 1): the first `limit` − 1 as they are, then one bucket
    // labelled "first–last" (an en dash) of the rest, holding their total. Short lists are unchanged.
    static std::vector<Distribution> grouped(const std::vector<Distribution>& values, std::size_t limit);
    // The buckets with their labels' decimals as `locale` writes them ("0.8–1.6 s" reads
    // "0,8–1,6 s" in French): the labels of response-time bands are kept in the plain form.
    static std::vector<Distribution> shown(std::vector<Distribution> values, const std::locale& locale);
};

} // namespace talvix
