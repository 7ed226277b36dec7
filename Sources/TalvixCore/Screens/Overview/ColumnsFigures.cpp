/*
 * Computes column heights and prepares bucket labels. scaleMaximum supplies the divisor that
 * height expects, and should be taken from the same list that is drawn, after any merging by
 * grouped, since a merged tail can exceed every single bucket.
 */
#include "TalvixCore/Screens/Overview/ColumnsFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

namespace talvix {

std::int64_t ColumnsFigures::scaleMaximum(const std::vector<Distribution>& values)
{
    std::int64_t largest = 0;
    for (const Distribution& value : values)
        largest = std::max(largest, value.count);
    return largest < 2 ? 1 : largest;
}

double ColumnsFigures::height(std::int64_t count, std::int64_t scaleMaximum, double growth)
{
    // With a count of 5 and a maximum of 10, full is 23; growth 0.5 gives a share of 0.51 and a
    // height of 11.73.
    const double full =
        static_cast<double>(count) * fullHeight / static_cast<double>(std::max<std::int64_t>(scaleMaximum, 1));
    const double share = seedShare + (1 - seedShare) * std::clamp(growth, 0.0, 1.0);
    return std::max(minimumHeight, full * share);
}

std::vector<Distribution> ColumnsFigures::grouped(const std::vector<Distribution>& values, std::size_t limit)
{
    limit = std::max<std::size_t>(limit, 1);
    if (values.size() <= limit) return values;
    std::vector<Distribution> result(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(limit - 1));
    // Buckets 0 to 4 with a limit of 3 become 0, 1 and "2–4".
    Distribution tail{values[limit - 1].label + "–" + values.back().label, 0};
    for (std::size_t index = limit - 1; index < values.size(); ++index)
        tail.count += values[index].count;
    result.push_back(std::move(tail));
    return result;
}

std::vector<Distribution> ColumnsFigures::shown(std::vector<Distribution> values, const std::locale& locale)
{
    for (auto& value : values)
        value.label = shownDecimals(value.label, locale);
    return values;
}

} // namespace talvix
