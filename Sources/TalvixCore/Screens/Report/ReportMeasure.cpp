/*
 * Estimates row heights for fixed-width text from character counts alone, and tells which texts
 * qualify for that.
 */
#include "TalvixCore/Screens/Report/ReportMeasure.h"

#include <algorithm>
#include <cmath>

namespace talvix {

double monospacedRowHeight(std::size_t characters, double width, double columnWidth)
{
    const auto columns = columnWidth > 0 ? static_cast<std::size_t>(std::max(0.0, std::floor(width / columnWidth))) : 0;
    const auto perLine = std::max<std::size_t>(columns, 1);
    // Rounds up: 100 characters at 40 per line make 3 lines, so 54 points; no characters still
    // give 18.
    const auto lines = (characters + perLine - 1) / perLine;
    return static_cast<double>(std::max<std::size_t>(lines, 1)) * 18;
}

bool isPrintableASCII(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

} // namespace talvix
