#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The five scored metrics, in the order of the score's sum and of the metric rows on screen.
// Times are seconds; `jumps` is a layout-shift score without a unit.
enum class SpeedMetric { first, main, fill, busy, jumps };

template <> struct EnumTexts<SpeedMetric> {
    static constexpr std::array entries{
        std::pair{SpeedMetric::first, std::string_view("first")},
        std::pair{SpeedMetric::main, std::string_view("main")},
        std::pair{SpeedMetric::fill, std::string_view("fill")},
        std::pair{SpeedMetric::busy, std::string_view("busy")},
        std::pair{SpeedMetric::jumps, std::string_view("jumps")},
    };
};

// How a metric value rates on a device.
enum class SpeedMetricLevel { good, fair, poor };

template <> struct EnumTexts<SpeedMetricLevel> {
    static constexpr std::array entries{
        std::pair{SpeedMetricLevel::good, std::string_view("good")},
        std::pair{SpeedMetricLevel::fair, std::string_view("fair")},
        std::pair{SpeedMetricLevel::poor, std::string_view("poor")},
    };
};

// A value at or below `good` is good; `poor` is the last fair value and earns half the points.
struct SpeedLimits {
    double good = 0;
    double poor = 0;
    bool operator==(const SpeedLimits&) const = default;
};

// The metric's share of the score; the five add up to 1.
double weight(SpeedMetric metric);
SpeedLimits limits(SpeedMetric metric, SpeedDevice device);
// Good up to the good limit, fair up to the poor limit (both inclusive), else poor; NaN is poor.
SpeedMetricLevel level(SpeedMetric metric, double value, SpeedDevice device);
// A falling log-normal curve from 1 to 0: 0.9 at the good limit, 0.5 at the poor limit; 1 for
// 0, less or NaN.
double points(SpeedMetric metric, double value, SpeedDevice device);

} // namespace talvix
