#include <gtest/gtest.h>

#include "TalvixCore/Web/Pacing/CrawlEstimate.h"

namespace talvix {
namespace {

MetricSample at(double t, std::int64_t crawled, std::int64_t queued, std::int64_t inFlight = 0)
{
    MetricSample sample;
    sample.t = t;
    sample.crawled = crawled;
    sample.queued = queued;
    sample.inFlight = inFlight;
    return sample;
}

TEST(CrawlEstimateTest, RemainingFromTheLastMinute)
{
    EXPECT_EQ(CrawlEstimate::remaining({}), std::nullopt);
    EXPECT_EQ(CrawlEstimate::remaining({at(5, 10, 0)}), 0.0);
    EXPECT_EQ(CrawlEstimate::remaining({at(0, 0, 30), at(15, 10, 30)}), std::nullopt);
    // The reference is the newest sample at least a minute old, not the oldest.
    EXPECT_DOUBLE_EQ(*CrawlEstimate::remaining({at(0, 0, 50), at(40, 90, 40), at(100, 100, 25, 5)}), 180);
    EXPECT_EQ(CrawlEstimate::remaining({at(0, 10, 5), at(30, 10, 5)}), std::nullopt);
}

} // namespace
} // namespace talvix
