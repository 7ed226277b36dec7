#pragma once

#include <cstddef>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// The thin stacked bar of pages by status code: one segment per code in list order, each as
// wide as its share of the width left after the gaps, but never narrower than `minimum`.
struct StatusMixFigures {
    static constexpr double height = 8;
    static constexpr double spacing = 2;
    static constexpr double minimum = 2;
    // The legend under the bar names the first codes only, by position.
    static constexpr std::size_t legendEntries = 6;

    static std::vector<double> segmentWidths(const std::vector<Distribution>& codes, double width);
};

} // namespace talvix
