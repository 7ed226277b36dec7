/*
 * Checks the path from a load's timings to its score: limits per metric and device, a curve that
 * turns a value into points from 0 to 1, and the weighted sum as a whole number up to 100. The
 * curve and the score are compared with a separate reference in test::, then pinned with fixed
 * numbers. The remaining tests cover how several loads are reduced to one and how timings are
 * stored. Timings are in seconds, except `jumps`, which has no unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TalvixCore/Analysis/Speed/SpeedTimings.h"

#include "Support/PublishedSpeedScore.h"

namespace talvix {
namespace {

// Takes the five fields that SpeedMetric names; `answer` and `loaded` have no metric and stay at 0
// and unset.
SpeedTimings timings(double first, double main, double fill, double busy, double jumps)
{
    return SpeedTimings{0, first, main, fill, busy, jumps, std::nullopt};
}

// Timings with all five metrics exactly on their good or poor limit, read from limits() so that
// they follow a change there.
SpeedTimings atLimits(SpeedDevice device, bool good)
{
    const auto value = [&](SpeedMetric metric) {
        const auto pair = limits(metric, device);
        return good ? pair.good : pair.poor;
    };
    return timings(value(SpeedMetric::first), value(SpeedMetric::main), value(SpeedMetric::fill),
                   value(SpeedMetric::busy), value(SpeedMetric::jumps));
}

TEST(SpeedDevice, ProfilesAndTexts)
{
    EXPECT_EQ(allCases<SpeedDevice>(), (std::array{SpeedDevice::mobile, SpeedDevice::desktop}));
    EXPECT_EQ(title(SpeedDevice::mobile), "Mobile");
    EXPECT_EQ(title(SpeedDevice::desktop), "Desktop");
    EXPECT_EQ(size(SpeedDevice::mobile), (SpeedViewport{412, 823}));
    EXPECT_EQ(size(SpeedDevice::desktop), (SpeedViewport{1350, 940}));
    EXPECT_EQ(bitsPerSecond(SpeedDevice::mobile), 1'638'400);
    EXPECT_EQ(bitsPerSecond(SpeedDevice::desktop), 10'240'000);
    EXPECT_EQ(roundTrip(SpeedDevice::mobile), 0.15);
    EXPECT_EQ(roundTrip(SpeedDevice::desktop), 0.04);
    // The text rounds the figures above: 1'638'400 bits per second reads as 1.6 Mbps and 0.15 s as
    // 150 ms.
    EXPECT_EQ(connection(SpeedDevice::mobile), "phone screen, 1.6 Mbps, 150 ms delay");
    EXPECT_EQ(connection(SpeedDevice::desktop), "desktop screen, 10 Mbps, 40 ms delay");
    EXPECT_EQ(userAgent(SpeedDevice::mobile),
              "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
              "Version/18.0 Mobile/15E148 Safari/604.1 Kelmar/1.0");
    EXPECT_EQ(userAgent(SpeedDevice::desktop), "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
                                                "(KHTML, like Gecko) Version/18.0 Safari/605.1.15 Kelmar/1.0");
    // Bytes are turned into bits and divided by the line speed, without the round trip: 204'800 *
    // 8 = 1'638'400 bits, one second on mobile.
    EXPECT_EQ(secondsForBytes(SpeedDevice::mobile, 204'800), 1.0);
    EXPECT_EQ(secondsForBytes(SpeedDevice::desktop, 1'280'000), 1.0);
    EXPECT_EQ(fromString<SpeedDevice>("mobile"), SpeedDevice::mobile);
    // Names are matched by case, so the title "Mobile" is not accepted as the name "mobile".
    EXPECT_EQ(fromString<SpeedDevice>("Mobile"), std::nullopt);
    EXPECT_EQ(fromString<SpeedDevice>("tablet"), std::nullopt);
}

TEST(SpeedMetric, WeightsAddUpAndLimitsAreStricterOnDesktop)
{
    double sum = 0;
    for (const auto metric : allCases<SpeedMetric>())
        sum += weight(metric);
    // Fractions such as 0.1 have no exact binary form, so the sum is compared with a tiny
    // tolerance. If the weights did not add up to 1, a perfect load would not score 100.
    EXPECT_NEAR(sum, 1, 1e-15);
    for (const auto metric : allCases<SpeedMetric>()) {
        const auto phone = limits(metric, SpeedDevice::mobile);
        const auto desktop = limits(metric, SpeedDevice::desktop);
        // `jumps` is the exception, with the same limits on both devices; the other metrics must
        // be strictly lower on desktop.
        if (metric == SpeedMetric::jumps) {
            EXPECT_EQ(phone, (SpeedLimits{0.1, 0.25}));
            EXPECT_EQ(desktop, phone);
        } else {
            EXPECT_LT(desktop.good, phone.good) << toString(metric);
            EXPECT_LT(desktop.poor, phone.poor) << toString(metric);
        }
    }
}

TEST(SpeedMetric, LevelsIncludeTheirLimits)
{
    // The limits for `main` on mobile are 2.5 and 4.0, and a value equal to a limit still has the
    // better level. NAN must come out as poor, although points() gives it 1.
    const struct {
        double value;
        SpeedMetricLevel level;
    } cases[] = {
        {2.5, SpeedMetricLevel::good},  {2.5001, SpeedMetricLevel::fair}, {4.0, SpeedMetricLevel::fair},
        {4.0001, SpeedMetricLevel::poor}, {NAN, SpeedMetricLevel::poor},    {0, SpeedMetricLevel::good},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level(SpeedMetric::main, c.value, SpeedDevice::mobile), c.level) << c.value;
}

TEST(SpeedMetric, PointsAnchorTheCurve)
{
    for (const auto device : allCases<SpeedDevice>()) {
        for (const auto metric : allCases<SpeedMetric>()) {
            // The two limits fix the curve: the good one is worth 0.9 and the poor one 0.5. Zero,
            // negative values and NAN give full points, and a value 100 times the poor limit gives
            // nearly none.
            const auto [good, poor] = limits(metric, device);
            EXPECT_NEAR(points(metric, good, device), 0.9, 1e-12);
            EXPECT_NEAR(points(metric, poor, device), 0.5, 1e-12);
            EXPECT_EQ(points(metric, 0, device), 1);
            EXPECT_EQ(points(metric, -1, device), 1);
            EXPECT_EQ(points(metric, NAN, device), 1);
            EXPECT_LT(points(metric, poor * 100, device), 1e-6);
        }
    }
}

TEST(SpeedScore, FollowsThePublishedScoring)
{
    const SpeedTimings vectors[] = {
        timings(1.2, 3.1, 4.0, 0.45, 0.02), timings(0, 0, 0, 0, 0),       timings(0.5, 0.9, 1.0, 0.01, 0.001),
        timings(2.2, 3.5, 5.1, 0.3, 0.12),  timings(4.5, 7.0, 9.0, 1.5, 0.6), timings(1.0, 1.6, 1.9, 0.2, 0.05),
        timings(0.8, 1.1, 1.2, 0.1, 0.3),   timings(12, 20, 25, 6, 1.2),     timings(1.6, 2.0, 2.6, 0.05, 0.0),
    };
    for (const auto device : allCases<SpeedDevice>()) {
        const test::PublishedCurve* curves = test::publishedCurves(device);
        // The fixed vectors are copied for each device because the two added below depend on that
        // device's limits.
        std::vector<SpeedTimings> all(std::begin(vectors), std::end(vectors));
        all.push_back(atLimits(device, true));
        all.push_back(atLimits(device, false));
        for (const auto& t : all) {
            // The reference curves take milliseconds, so the four times are multiplied by 1000 and
            // `jumps` is passed as it is.
            const double values[] = {t.first * 1000, t.main * 1000, t.fill * 1000, t.busy * 1000, t.jumps};
            // `index` ties three orders together: SpeedMetric's cases, the entries of `values` and
            // the reference curves. Adding or reordering a metric means changing all of them.
            int index = 0;
            for (const auto metric : allCases<SpeedMetric>()) {
                EXPECT_NEAR(points(metric, t[metric], device), test::rawPercentile(curves[index], values[index]),
                            1e-12)
                    << toString(device) << " " << toString(metric) << " " << t[metric];
                ++index;
            }
            // Scores are whole numbers and may differ from the reference by one point, while the
            // points above must agree almost exactly.
            EXPECT_NEAR(t.score(device), test::publishedScore(device, t), 1)
                << toString(device) << " first " << t.first << " main " << t.main;
        }
    }
}

TEST(SpeedScore, EdgeCases)
{
    // On the good limits every metric gives 0.9 and the weights add up to 1, hence 90; the poor
    // limits give 50 in the same way. The same timings score 81 on mobile but 52 on desktop, where
    // the limits are stricter.
    const struct {
        SpeedTimings timings;
        SpeedDevice device;
        int score;
    } cases[] = {
        {atLimits(SpeedDevice::mobile, true), SpeedDevice::mobile, 90},
        {atLimits(SpeedDevice::desktop, true), SpeedDevice::desktop, 90},
        {atLimits(SpeedDevice::mobile, false), SpeedDevice::mobile, 50},
        {atLimits(SpeedDevice::desktop, false), SpeedDevice::desktop, 50},
        {timings(1.2, 3.1, 4.0, 0.45, 0.02), SpeedDevice::mobile, 81},
        {timings(1.2, 3.1, 4.0, 0.45, 0.02), SpeedDevice::desktop, 52},
        {timings(0, 0, 0, 0, 0), SpeedDevice::mobile, 100},
        {timings(0, 0, 0, 0, 0), SpeedDevice::desktop, 100},
        {timings(1e6, 1e6, 1e6, 1e6, 1e6), SpeedDevice::mobile, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.timings.score(c.device), c.score) << toString(c.device) << " " << c.timings.first;
}

TEST(SpeedTimings, SubscriptNamesTheMetricsField)
{
    // Every field has a different number, so a subscript that returned a neighbouring field would
    // fail. The 9 and the 6 are `answer` and `loaded`, which no metric reaches.
    const SpeedTimings t{9, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(t[SpeedMetric::first], 1);
    EXPECT_EQ(t[SpeedMetric::main], 2);
    EXPECT_EQ(t[SpeedMetric::fill], 3);
    EXPECT_EQ(t[SpeedMetric::busy], 4);
    EXPECT_EQ(t[SpeedMetric::jumps], 5);
}

// Varies only the two fields under test, `first` and `loaded`; the others are the same in every
// load, so their median is that value.
SpeedTimings load(double first, std::optional<double> loaded)
{
    return SpeedTimings{0.1, first, 2, 3, 0.1, 0.01, loaded};
}

TEST(SpeedTimings, MiddleTakesEachFieldsMedian)
{
    // No loads give no result. An odd count takes the middle value after sorting, 1.4 here, and an
    // even count the mean of the middle two: (1.0 + 1.5) / 2 = 1.25.
    EXPECT_EQ(SpeedTimings::middle({}), std::nullopt);
    EXPECT_EQ(SpeedTimings::middle({load(1.4, std::nullopt), load(1.1, std::nullopt), load(1.9, std::nullopt)})->first,
              1.4);
    EXPECT_EQ(SpeedTimings::middle({load(1.0, std::nullopt), load(1.5, std::nullopt)})->first, 1.25);
    const SpeedTimings single{0.3, 1, 2, 3, 4, 5, 7.5};
    EXPECT_EQ(SpeedTimings::middle({single}), single);

    // `loaded` needs a value in more than half of the loads, and the median is then taken over
    // those values: two of three give (2.0 + 3.0) / 2 = 2.5, while one of three or one of two
    // gives none.
    const struct {
        std::vector<std::optional<double>> loaded;
        std::optional<double> middle;
    } cases[] = {
        {{2.0, std::nullopt, 3.0}, 2.5},
        {{2.0, std::nullopt, std::nullopt}, std::nullopt},
        {{2.0, std::nullopt}, std::nullopt},
        {{4.0}, 4.0},
    };
    for (const auto& c : cases) {
        std::vector<SpeedTimings> loads;
        for (const auto& value : c.loaded)
            loads.push_back(load(1, value));
        EXPECT_EQ(SpeedTimings::middle(loads)->loaded, c.middle) << c.loaded.size();
    }
    // Fields are reduced on their own, so the median may mix loads.
    const auto mixed = SpeedTimings::middle({SpeedTimings{1, 9, 1, 0, 0, 0, {}}, SpeedTimings{2, 1, 9, 0, 0, 0, {}},
                                             SpeedTimings{3, 5, 5, 0, 0, 0, {}}});
    // `answer` 2 comes from the second load, while 5 for `first` and `main` comes from the third.
    EXPECT_EQ(mixed->answer, 2);
    EXPECT_EQ(mixed->first, 5);
    EXPECT_EQ(mixed->main, 5);
}

TEST(SpeedTimings, JSONLeavesOutAnAbsentLoadEvent)
{
    // The fractions are quarters, eighths and halves, which are exact in binary, so the text can
    // be compared literally. Whole numbers are written as 2.0 but may be read as 2.
    const SpeedTimings t{0.25, 1.5, 2, 3, 0.125, 0.5, std::nullopt};
    const std::string text = json::encodeText(t);
    EXPECT_EQ(text, R"({"answer":0.25,"first":1.5,"main":2.0,"fill":3.0,"busy":0.125,"jumps":0.5})");
    EXPECT_EQ(json::decodeText<SpeedTimings>(text), t);
    EXPECT_EQ(json::decodeText<SpeedTimings>(
                  R"({"answer":0,"first":1,"main":2,"fill":3,"busy":4,"jumps":5,"loaded":null})")
                  .loaded,
              std::nullopt);
    EXPECT_EQ(json::decodeText<SpeedTimings>(R"({"answer":0,"first":1,"main":2,"fill":3,"busy":4,"jumps":5,"loaded":6})")
                  .loaded,
              6);
    // `busy` is missing here; only `loaded` may be absent.
    EXPECT_THROW(json::decodeText<SpeedTimings>(R"({"answer":0,"first":1,"main":2,"fill":3,"jumps":5})"),
                 json::DecodingError);
    // JSON has no way to write NAN, so encoding fails rather than storing something that could not
    // be read back as timings.
    EXPECT_THROW(json::encodeText(SpeedTimings{NAN, 0, 0, 0, 0, 0, {}}), json::EncodingError);
}

} // namespace
} // namespace talvix
