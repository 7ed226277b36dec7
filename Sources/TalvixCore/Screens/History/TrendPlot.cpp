/*
 * Turns a series of figures into chart geometry and text. A caller gets a Scale from scale and
 * passes it to points with the same values; the readouts and the accessible text all go through
 * value, so they round alike.
 */
#include "TalvixCore/Screens/History/TrendPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace talvix::TrendPlot {

Scale scale(const std::vector<double>& values, const std::optional<std::pair<double, double>>& range)
{
    Scale result;
    if (range) {
        result = {range->first, range->second};
    } else {
        const double largest = values.empty() ? 1 : *std::max_element(values.begin(), values.end());
        // The extra 15 percent leaves room above the highest point: a largest value of 200 gives a
        // top of 230.
        result = {0, 1.15 * largest};
    }
    // Keeps the span at 1 or more, so an all-zero series does not make points divide by zero.
    if (result.top <= result.bottom + 1) result.top = result.bottom + 1;
    return result;
}

std::vector<Point> points(const std::vector<double>& values, const Scale& scale, double width, double height)
{
    std::vector<Point> placed;
    // Also keeps steps at 1 or more for the division below.
    if (values.size() < 2) return placed;
    const double steps = static_cast<double>(values.size() - 1);
    const double span = scale.top - scale.bottom;
    placed.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Subtracting from 1 flips the axis, as y grows downwards: on a 0 to 100 scale, 75 on a
        // height of 80 lands at y 20. Four values on a width of 300 sit at x 0, 100, 200 and 300.
        placed.push_back({static_cast<double>(i) * width / steps, (1 - (values[i] - scale.bottom) / span) * height});
    }
    return placed;
}

double dotRadius(std::size_t index, std::size_t count)
{
    return index + 1 == count ? 4 : 2.5;
}

std::string value(double value, const NumberStyle& style)
{
    // Rounding a NaN or an infinity to an integer has no defined result, so these read as zero.
    if (!std::isfinite(value)) return style.count(0);
    return style.count(static_cast<std::int64_t>(std::llround(value)));
}

std::string latest(const std::vector<double>& values, const NumberStyle& style)
{
    return value(values.empty() ? 0 : values.back(), style);
}

std::string previous(const std::vector<double>& values, const NumberStyle& style)
{
    // The scan before the newest, as the summary's "since the previous scan" compares with.
    const double before = values.size() > 1 ? values[values.size() - 2] : values.empty() ? 0 : values.front();
    return "was " + value(before, style);
}

std::string accessibleText(const std::string& title, const std::vector<double>& values, const NumberStyle& style)
{
    std::string text = title + ": ";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += value(values[i], style);
    }
    return text;
}

} // namespace talvix::TrendPlot
