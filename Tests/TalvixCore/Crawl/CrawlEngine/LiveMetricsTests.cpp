/*
 * Checks the running figures of a crawl: rate, timings, counts, active time and the input for the
 * speed controller. Time is passed in as an argument, so the tests need no waiting and the figures
 * can be worked out by hand. The usual path is reset, then fetches started and finished, then a
 * tick, then a sample taken at the same moment.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Crawl/CrawlEngine/LiveMetrics.h"

namespace talvix {
namespace {

const Clock::TimePoint start{};

Clock::TimePoint after(double value)
{
    return start + seconds(value);
}

// The start of a fetch carries no time, so "at" alone places it in the rate window; response is a
// number for the timings and need not match it.
void finish(LiveMetrics& metrics, const std::string& url, double at, double response = 0.5,
            std::optional<double> ttfb = std::nullopt, std::int64_t bytes = 1000)
{
    metrics.fetchStarted(url);
    metrics.fetchFinished(url, response, ttfb, bytes, 0, after(at));
}

TEST(LiveMetricsTest, RateWindowIsAtLeastAQuarterSecondAndAtMostFive)
{
    LiveMetrics metrics;
    metrics.reset({}, 0, start);
    finish(metrics, "a", 0.05);
    metrics.tick(after(0.1), true);
    // One fetch in 0.1 seconds would read as 10 per second; the window of at least 0.25 makes it 1
    // / 0.25 = 4. At 0.5 seconds the real time counts, 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(metrics.sample(after(0.1), {}, {}, false).urlsPerSecond, 4);

    metrics.tick(after(0.5), true);
    EXPECT_DOUBLE_EQ(metrics.sample(after(0.5), {}, {}, false).urlsPerSecond, 2);

    LiveMetrics later;
    later.reset({}, 0, start);
    finish(later, "old", 1, 2.0);
    finish(later, "new", 6.5, 1.0);
    later.tick(after(7), true);
    const auto sample = later.sample(after(7), {}, {}, false);
    EXPECT_DOUBLE_EQ(sample.urlsPerSecond, 1.0 / 5); // "old" is outside the five-second window
    EXPECT_DOUBLE_EQ(sample.p90, 2.0);               // but still inside the ten seconds of timings
}

TEST(LiveMetricsTest, CountsQueuedTimeAndOnlyStartedFetchesInTimings)
{
    LiveMetrics metrics;
    // Ten found, eight done, four issues. Finishing an address that was not started adds one page
    // and two issues, giving 9 and 6, but no timing. Queued would be 10 - 9 - 3 = -2 and is held
    // at 0.
    metrics.reset({10, 8, 4}, 12.25, start);
    for (const char* url : {"a", "b", "c"})
        metrics.fetchStarted(url);
    metrics.fetchFinished("never-started", 0.3, std::nullopt, 0, 2, after(1));
    metrics.tick(after(1), true);
    const auto sample = metrics.sample(after(1), 5.0, std::string("rising"), false);
    EXPECT_EQ(sample.queued, 0);
    EXPECT_EQ(sample.inFlight, 3);
    EXPECT_EQ(sample.crawled, 9);
    EXPECT_EQ(sample.issues, 6);
    EXPECT_EQ(sample.urlsPerSecond, 0);
    // The seconds are rounded to one decimal, halves upwards.
    EXPECT_DOUBLE_EQ(sample.t, 12.3); // 12.25 without a previous tick counts no time
    EXPECT_EQ(sample.allowance, 5.0);
    EXPECT_EQ(sample.pace, "rising");
    EXPECT_FALSE(sample.rendered);
}

TEST(LiveMetricsTest, FilesAreFetchedAndTimedButAreNoPages)
{
    LiveMetrics metrics;
    metrics.reset({4, 1, 0}, 0, start);
    metrics.fetchStarted("page");
    metrics.fetchStarted("style.css", true);
    metrics.fetchStarted("logo.png", true);
    metrics.tick(after(1), true);
    auto sample = metrics.sample(after(1), {}, {}, false);
    EXPECT_EQ(sample.inFlight, 3);
    EXPECT_EQ(sample.queued, 2); // four pages found, one done, one in hand
    metrics.fetchFinished("style.css", 0.1, std::nullopt, 100, 0, after(1.5), true);
    metrics.fetchFinished("page", 0.2, std::nullopt, 100, 1, after(1.5));
    metrics.tick(after(2), true);
    sample = metrics.sample(after(2), {}, {}, false);
    EXPECT_EQ(sample.crawled, 2);
    EXPECT_EQ(sample.inFlight, 1);
    // Four found less two done; the logo still in flight is a file and takes nothing off.
    EXPECT_EQ(sample.queued, 2);
    EXPECT_DOUBLE_EQ(sample.urlsPerSecond, 1); // both fetches count towards the rate
}

TEST(LiveMetricsTest, PausedTimeIsNotActiveTime)
{
    LiveMetrics metrics;
    metrics.reset({}, 0, start);
    metrics.startTicking(start);
    metrics.tick(after(1), true);
    // The paused tick adds nothing but moves the reference point, so the next one adds 6 - 5 = 1
    // second and not 5.
    metrics.tick(after(5), false);
    metrics.tick(after(6), true);
    EXPECT_DOUBLE_EQ(metrics.activeSeconds(), 2);
}

TEST(LiveMetricsTest, ControllerWaitNeedsThreeReadings)
{
    LiveMetrics metrics;
    metrics.reset({}, 0, start);
    finish(metrics, "a", 0.5, 0.5, 0.1);
    finish(metrics, "b", 0.5, 0.5, 0.2);
    metrics.tick(after(1), true);
    // Two ttfb readings are too few for a wait. With four, 0.1 to 0.4, the upper middle value 0.3
    // is used, whatever order they came in.
    EXPECT_FALSE(metrics.controllerInput(after(1)).wait);
    finish(metrics, "c", 0.9, 0.5, 0.4);
    finish(metrics, "d", 0.9, 0.5, 0.3);
    const auto input = metrics.controllerInput(after(1));
    EXPECT_EQ(input.wait, 0.3);
    EXPECT_DOUBLE_EQ(input.achieved, 4);
}

TEST(LiveMetricsTest, PercentileAndRenderCounts)
{
    std::vector<double> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // With an even count the median is the upper of the two middle values; an empty list gives 0.
    EXPECT_EQ(LiveMetrics::percentile(ten, 0.5), 6);
    EXPECT_EQ(LiveMetrics::percentile(ten, 0.9), 10);
    EXPECT_EQ(LiveMetrics::percentile(ten, 0.99), 10);
    EXPECT_EQ(LiveMetrics::percentile({0.8}, 0.5), 0.8);
    EXPECT_EQ(LiveMetrics::percentile({}, 0.5), 0);

    LiveMetrics metrics;
    metrics.reset({}, 0, start);
    // Asked for render counts, a sample shows 0 before the first render; otherwise the field stays
    // empty.
    EXPECT_EQ(metrics.sample(start, {}, {}, true).rendered, 0);
    metrics.rendered(true);
    metrics.rendered(false);
    const auto sample = metrics.sample(start, {}, {}, true);
    EXPECT_EQ(sample.rendered, 2);
    EXPECT_EQ(sample.renderUnchanged, 1);
    metrics.addStrain();
    metrics.addStrain();
    // Taking the strain also resets it, so each strain is handed out once.
    EXPECT_EQ(metrics.takeStrain(), 2);
    EXPECT_EQ(metrics.takeStrain(), 0);
}

} // namespace
} // namespace talvix
