#pragma once

#include "TalvixCore/Analysis/Speed/SpeedTimings.h"

namespace talvix::test {

// The published log-normal scoring the speed score follows, written from its own definition:
// each metric has a p10 (0.9) and a median (0.5) control point and the inverse complementary
// error function of 1/5 as its constant; a metric's score is kept within its band and floored to
// two decimals before the weighted sum.
struct PublishedCurve {
    double p10;
    double median;
};

// The curve's raw value for `value` (milliseconds, or the unitless jumps score).
double rawPercentile(PublishedCurve curve, double value);
// The curves of first, main, fill, busy and jumps on `device`, in that order.
const PublishedCurve* publishedCurves(SpeedDevice device);
// The whole-number score of `timings` (in seconds) on `device`.
int publishedScore(SpeedDevice device, const SpeedTimings& timings);

} // namespace talvix::test
