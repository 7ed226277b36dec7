#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Screens/History/NumberStyle.h"

// The geometry and texts of a trend chart: one figure of a project over its scans, oldest first,
// spaced evenly whatever the time between the scans.
namespace talvix::TrendPlot {

struct Scale {
    double bottom = 0;
    double top = 1;
    bool operator==(const Scale&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// The fixed `range` when given, else 0 to 1.15 times the largest value; at least 1 tall.
Scale scale(const std::vector<double>& values, const std::optional<std::pair<double, double>>& range);

// Where each value sits on a canvas of `width` × `height` (y downwards); none for fewer than two
// values, which draw nothing.
std::vector<Point> points(const std::vector<double>& values, const Scale& scale, double width, double height);

// The newest point's dot is larger.
double dotRadius(std::size_t index, std::size_t count);

// A value as the chart writes it: grouped, without fraction digits (halves away from zero).
std::string value(double value, const NumberStyle& style);
// The large readout (the newest value) and "was " with the value of the scan before it (the
// newest itself when it is the only one); 0 without values.
std::string latest(const std::vector<double>& values, const NumberStyle& style);
std::string previous(const std::vector<double>& values, const NumberStyle& style);
// What assistive technologies read: the title, ": " and every value, joined by ", ".
std::string accessibleText(const std::string& title, const std::vector<double>& values, const NumberStyle& style);

} // namespace talvix::TrendPlot
