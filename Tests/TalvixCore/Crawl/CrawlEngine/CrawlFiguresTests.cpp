/*
 * Pins small calculations behind a crawl: the request rate that host and settings allow, the
 * wording of file sizes, and when rendering counts as having left a page unchanged.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Crawl/CrawlEngine/CrawlRates.h"
#include "TalvixCore/Crawl/CrawlEngine/RenderComparison.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

namespace talvix {
namespace {

// Automatic speed has to be off, or the rate and the delay would not decide the result.
CrawlSettings manual(std::optional<double> rate, int delayMilliseconds)
{
    CrawlSettings settings;
    settings.autoSpeed = false;
    settings.requestsPerSecond = rate;
    settings.delayMilliseconds = delayMilliseconds;
    return settings;
}

TEST(CrawlRatesTest, CeilingAndAllowanceFollowHostAndSettings)
{
    struct Case {
        std::optional<double> rate;
        int delay;
        const char* host;
        double ceiling;
        std::optional<double> allowance;
    };
    // The allowance is the smaller of the ceiling and what the delay permits: 5 a second with 500
    // ms gives 2. A rate of 0 counts as not set. Remote hosts are capped at 10, local ones are
    // not, and a local host with neither rate nor delay has no allowance.
    const std::vector<Case> cases{
        {5, 150, "example.com", 5, 5},
        {5, 500, "example.com", 5, 2},
        {25, 150, "example.com", 10, 1 / 0.15},
        {0, 150, "example.com", 10, 1 / 0.15},
        {std::nullopt, 0, "example.com", 10, 10},
        {std::nullopt, 0, "localhost", 1000, std::nullopt},
        {std::nullopt, 250, "localhost", 1000, 4},
        {40, 0, "127.0.0.1", 40, 40},
    };
    for (const auto& c : cases) {
        const auto settings = manual(c.rate, c.delay);
        EXPECT_DOUBLE_EQ(crawlCeiling(settings, c.host), c.ceiling) << c.host << " " << c.delay;
        const auto allowance = crawlAllowance(settings, c.host, std::nullopt);
        ASSERT_EQ(allowance.has_value(), c.allowance.has_value()) << c.host << " " << c.delay;
        if (allowance) {
            EXPECT_NEAR(*allowance, *c.allowance, 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(crawlCeiling(manual(5, 0), std::nullopt), 5);

    CrawlSettings automatic;
    // With automatic speed the measured rate passed in is used as it is, and 5 stands in until
    // there is one.
    EXPECT_EQ(crawlAllowance(automatic, "example.com", 2.4), 2.4);
    EXPECT_EQ(crawlAllowance(automatic, "example.com", std::nullopt), 5);
}

TEST(FileSizeTextTest, DecimalUnitsWithAUnitWord)
{
    // KB shows no decimals, MB up to one and GB up to two, with trailing zeros dropped. Rounding
    // can move up a unit: 999,999 bytes read "1 MB" and not "1000 KB".
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {0, "0 bytes"},   {1, "1 byte"},       {999, "999 bytes"}, {12000, "12 KB"},          {1500, "2 KB"},
        {999999, "1 MB"}, {1260000, "1.3 MB"}, {2000000, "2 MB"},  {2250000000LL, "2.25 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fileSizeText(bytes, std::locale::classic()), text) << bytes;
}

TEST(RenderComparisonTest, ToleranceIsAbsoluteForSmallPagesAndATenthForLargerOnes)
{
    // The first pair may differ by 10 or a tenth, whichever is more: 90 to 100 passes, 90 to 101
    // does not. The second pair may differ by 2 or a tenth, so 19 to 22 fails while 200 to 220
    // passes.
    EXPECT_TRUE(renderLeftPageUnchanged(40, 40, 5, 5));
    EXPECT_FALSE(renderLeftPageUnchanged(90, 101, 5, 5));
    EXPECT_TRUE(renderLeftPageUnchanged(90, 100, 5, 5));
    EXPECT_TRUE(renderLeftPageUnchanged(1000, 1100, 5, 5));
    EXPECT_FALSE(renderLeftPageUnchanged(1000, 1200, 5, 5));
    EXPECT_FALSE(renderLeftPageUnchanged(40, 40, 19, 22));
    EXPECT_TRUE(renderLeftPageUnchanged(40, 40, 10, 12));
    EXPECT_TRUE(renderLeftPageUnchanged(40, 40, 200, 220));
}

} // namespace
} // namespace talvix
