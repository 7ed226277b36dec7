/*
 * Rates one metric value for a device: the pair of limits picked here feeds both a three-step
 * level and a smooth curve of points, while the weights set how much each metric counts. Both
 * ratings read the same limits, so changing a limit moves them together.
 */
#include "TalvixCore/Analysis/Speed/SpeedMetric.h"

#include <cmath>

namespace talvix {

double weight(SpeedMetric metric)
{
    switch (metric) {
    case SpeedMetric::first: return 0.10;
    case SpeedMetric::main: return 0.25;
    case SpeedMetric::fill: return 0.10;
    case SpeedMetric::busy: return 0.30;
    case SpeedMetric::jumps: return 0.25;
    }
    return 0;
}

SpeedLimits limits(SpeedMetric metric, SpeedDevice device)
{
    const bool mobile = device == SpeedDevice::mobile;
    switch (metric) {
    case SpeedMetric::first: return mobile ? SpeedLimits{1.8, 3.0} : SpeedLimits{0.934, 1.6};
    case SpeedMetric::main: return mobile ? SpeedLimits{2.5, 4.0} : SpeedLimits{1.2, 2.4};
    case SpeedMetric::fill: return mobile ? SpeedLimits{3.387, 5.8} : SpeedLimits{1.311, 2.3};
    case SpeedMetric::busy: return mobile ? SpeedLimits{0.2, 0.6} : SpeedLimits{0.15, 0.35};
    case SpeedMetric::jumps: return SpeedLimits{0.1, 0.25};
    }
    return {};
}

SpeedMetricLevel level(SpeedMetric metric, double value, SpeedDevice device)
{
    const auto [good, poor] = limits(metric, device);
    if (value <= good) return SpeedMetricLevel::good;
    if (value <= poor) return SpeedMetricLevel::fair;
    return SpeedMetricLevel::poor; // NaN fails both comparisons
}

double points(SpeedMetric metric, double value, SpeedDevice device)
{
    if (!(value > 0)) return 1;
    const auto [good, poor] = limits(metric, device);
    // The good limit is the curve's 10th percentile: the standard normal's 90th-percentile point.
    const double spread = std::log(poor / good) / 1.2815515655446004;
    // Half of erfc(x/√2) is the standard normal's upper tail, hence the last divisor. At the poor
    // limit the log is 0 and p is 0.5; at the good limit the quotient before that divisor is -1.28
    // and p is 0.9.
    const double z = std::log(value / poor) / spread / 1.4142135623730951;
    const double p = 0.5 * std::erfc(z);
    // Limits of 0 and 0 make the spread NaN, which ends here as 0.
    if (!(p >= 0)) return 0;
    return p > 1 ? 1 : p;
}

} // namespace talvix
