/*
 * Scores page timings from fixed curves: publishedScore brings each timing to its curve's unit,
 * bandedScore grades it through rawPercentile, and the weighted grades are summed. Values, curves
 * and weights are matched by index alone, so all these tables must keep one order.
 */
#include "Support/PublishedSpeedScore.h"

#include <algorithm>
#include <cmath>

namespace talvix::test {

namespace {

double bandedScore(PublishedCurve curve, double value)
{
    double score = rawPercentile(curve, value);
    // The clamps keep rounding from moving a value across a border: one equal to p10 gets at least
    // 0.9, one just above it at most 0.89 after the floor.
    if (value <= curve.p10) score = std::max(0.9, std::min(1.0, score));
    else if (value <= curve.median) score = std::max(0.5, std::min(0.8999999999999, score));
    else score = std::max(0.0, std::min(0.4999999999999, score));
    return std::floor(score * 100) / 100;
}

constexpr PublishedCurve mobileCurves[] = {{1800, 3000}, {2500, 4000}, {3387, 5800}, {200, 600}, {0.1, 0.25}};
constexpr PublishedCurve desktopCurves[] = {{934, 1600}, {1200, 2400}, {1311, 2300}, {150, 350}, {0.1, 0.25}};
// They add up to 100, so five perfect grades give 100.
constexpr double publishedWeights[] = {10, 25, 10, 30, 25};

} // namespace

double rawPercentile(PublishedCurve curve, double value)
{
    if (value <= 0) return 1;
    constexpr double inverseErfcOneFifth = 0.9061938024368232;
    // At the median the logarithm is 0 and the result 0.5; at p10 it is 0.5 * erfc(-0.906) = 0.9.
    const double standardised = std::log(value / curve.median) * inverseErfcOneFifth / std::log(curve.median / curve.p10);
    return 0.5 * std::erfc(standardised);
}

const PublishedCurve* publishedCurves(SpeedDevice device)
{
    return device == SpeedDevice::mobile ? mobileCurves : desktopCurves;
}

int publishedScore(SpeedDevice device, const SpeedTimings& t)
{
    const double values[] = {t.first * 1000, t.main * 1000, t.fill * 1000, t.busy * 1000, t.jumps};
    const PublishedCurve* curves = publishedCurves(device);
    double sum = 0;
    for (int index = 0; index < 5; ++index)
        sum += bandedScore(curves[index], values[index]) * publishedWeights[index];
    return static_cast<int>(std::round(sum));
}

} // namespace talvix::test
