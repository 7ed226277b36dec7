/*
 * Checks the figures of the overview's insight cards, starting with the percentage rounding they
 * show. Counts and medians are set on a crawl report, turned into display values in one call, and
 * compared as finished English texts, with fractions for the meters. A dash stands for a value
 * that has no basis, such as a share of nothing, and is kept apart from 0%.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Overview/AnswersFigures.h"
#include "TalvixCore/Screens/Overview/RatioRow.h"
#include "TalvixCore/Screens/Overview/WeightFigures.h"

namespace talvix {
namespace {

TEST(PercentTest, WholePercentagesRoundHalvesAwayFromZero)
{
    struct Case {
        std::int64_t part, whole;
        std::string text;
    };
    // An exact half moves away from zero in both directions: 1 of 8 is 12.5 and reads 13%, -1 of 8
    // reads -13%. A part above the whole is not capped, and a whole of zero or less gives the
    // dash. The largest 64-bit values guard against an overflow when the part is multiplied by
    // 100.
    const std::vector<Case> cases{
        {2, 3, "67%"}, {1, 8, "13%"}, {1, 1000, "0%"}, {5, 1000, "1%"}, {1, 3, "33%"}, {0, 5, "0%"},
        {7, 7, "100%"}, {9, 4, "225%"}, {-1, 8, "-13%"}, {0, 0, "—"}, {3, -2, "—"},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
        EXPECT_EQ(percentText(c.part, c.whole), c.text);
    }
}

// Shares shown together add up to 100: 7 and 1 of 8 are 88% and 12%, not 88% and 13%.
TEST(PercentTest, SharesShownTogetherAddUpToAHundredByLargestRemainder)
{
    using Shares = std::vector<std::optional<std::int64_t>>;
    struct Case {
        const char* what;
        std::vector<std::int64_t> counts;
        Shares shares;
    };
    // Shares are rounded down first, then the missing points go to the largest remainders, next to
    // the larger count, next to the earlier entry. For {5, 2} the exact shares 71.43 and 28.57
    // become 71 and 28, and the missing point goes to the second. For {2, 2, 2, 1} the floors add
    // up to 98, so the first two entries get one each. Negative counts are taken as zero before
    // the total is formed.
    const std::vector<Case> cases{
        {"none", {}, {}},
        {"no total", {0, 0}, {std::nullopt, std::nullopt}},
        {"exact shares stay", {1, 3}, {25, 75}},
        {"a tie goes to the larger count", {7, 1}, {88, 12}},
        {"and to the larger count wherever it stands", {1, 7}, {12, 88}},
        {"thirds: the first of equals takes the point", {1, 1, 1}, {34, 33, 33}},
        {"the largest remainder wins over the larger count", {5, 2}, {71, 29}},
        {"two points missing", {2, 2, 2, 1}, {29, 29, 28, 14}},
        {"a sliver rounds to nothing", {1, 999}, {0, 100}},
        {"zero never takes a point", {0, 1, 1, 1}, {0, 34, 33, 33}},
        {"a negative count is none of the total", {-4, 3, 1}, {0, 75, 25}},
        {"many small shares", {1, 1, 1, 1, 1, 1, 1}, {15, 15, 14, 14, 14, 14, 14}},
        {"huge counts", {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()}, {50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shares = sharePercents(c.counts);
        EXPECT_EQ(shares, c.shares);
        std::int64_t sum = 0;
        for (const auto& share : shares)
            sum += share.value_or(0);
        // Without a total the shares are empty and their sum stays 0, so the check for 100 applies
        // only when the first one has a value.
        if (!shares.empty() && shares.front()) EXPECT_EQ(sum, 100);
    }
    EXPECT_EQ(shareTexts({7, 1}), (std::vector<std::string>{"88%", "12%"}));
    EXPECT_EQ(shareTexts({0}), (std::vector<std::string>{"\u2014"}));
}

TEST(RatioRowTest, MeterPercentAndCounts)
{
    struct Case {
        std::int64_t part, whole;
        double fraction;
        std::string percent, counts;
    };
    const std::vector<Case> cases{
        {0, 0, 0, "—", "0 / 0"},
        {2, 3, 2.0 / 3, "67%", "2 / 3"},
        {1, 8, 0.125, "13%", "1 / 8"},
        {1, 1000, 0.001, "0%", "1 / 1,000"},
        {5, 4, 1, "125%", "5 / 4"},
    };
    for (const auto& c : cases) {
        const auto row = RatioRow::of({"Indexable share", c.part, c.whole, "meaning"}, test::englishLocale());
        // The meter stops at a full bar while the text does not: 5 of 4 gives fraction 1 but reads
        // 125%.
        EXPECT_DOUBLE_EQ(row.fraction, c.fraction);
        EXPECT_EQ(row.percent, c.percent);
        EXPECT_EQ(row.counts, c.counts);
        EXPECT_EQ(row.meaning, "meaning");
    }
}

TEST(WeightFiguresTest, EstimatesOfTheMedianPage)
{
    CrawlReport report;
    report.medianWeight = 1'500'000;
    report.medianRequests = 30;
    report.compressedPages = 1200;
    report.ok = 1500;
    report.medianTextRatio = 0.184;
    // The 3G time is transfer plus round trips: 1.5 MB is 12 million bits, which at 1.6 million
    // per second takes 7.5 s. The 30 requests make 2 + 30 / 6 = 7 round trips of 0.3 s, or 2.1 s,
    // for 9.6 s together.
    const auto figures = WeightFigures::of(report, test::englishLocale());
    EXPECT_TRUE(figures.measured);
    EXPECT_EQ(figures.weight, "1.5 MB");
    EXPECT_EQ(figures.requests, "30");
    ASSERT_EQ(figures.estimates.size(), 3u);
    const std::vector<std::tuple<std::string, std::string, bool>> expected{
        {"3G", "9.6 s", true}, {"4G", "2.5 s", false}, {"5G", "520 ms", false}};
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(figures.estimates[index].name, std::get<0>(expected[index]));
        EXPECT_EQ(figures.estimates[index].text, std::get<1>(expected[index]));
        EXPECT_EQ(figures.estimates[index].slow, std::get<2>(expected[index]));
    }
    // The slowest estimate sets the scale here, so its meter is full and the others are drawn
    // relative to it.
    EXPECT_DOUBLE_EQ(figures.scale, figures.estimates[0].seconds);
    EXPECT_DOUBLE_EQ(figures.estimates[0].fraction, 1);
    EXPECT_NEAR(figures.estimates[2].fraction, 0.52 / 9.6, 1e-9);
    EXPECT_EQ(figures.compressed, "1,200 of 1,500 pages");
    EXPECT_EQ(figures.textRatio, "18%");
}

TEST(WeightFiguresTest, RequestsRoundTripsAndTheFallback)
{
    // An empty page on 3G takes 0.3 s per round trip: 0 and 6 requests make 3 round trips, 7 make 4.
    struct Case {
        std::int64_t requests;
        std::string threeG;
    };
    // Requests go in batches of six on top of two fixed round trips, with at least one batch: 13
    // requests need three batches, so 5 × 0.3 = 1.5 s.
    for (const auto& c : std::vector<Case>{{0, "900 ms"}, {1, "900 ms"}, {6, "900 ms"}, {7, "1.2 s"}, {13, "1.5 s"}}) {
        CrawlReport report;
        report.medianRequests = c.requests;
        EXPECT_EQ(WeightFigures::of(report, test::englishLocale()).estimates[0].text, c.threeG) << c.requests;
    }
    CrawlReport unmeasured;
    const auto figures = WeightFigures::of(unmeasured, test::englishLocale());
    EXPECT_FALSE(figures.measured);
    EXPECT_EQ(figures.compressed, "0 of 0 pages");
    EXPECT_EQ(figures.textRatio, "—");
    // A tiny page still draws its meters against half a second.
    CrawlReport light;
    light.medianWeight = 1;
    light.medianRequests = 1;
    // One byte adds 8 / 1.6e6 s to three round trips of 0.3 s, so the 3G time of 0.900005 s sets
    // the scale.
    EXPECT_DOUBLE_EQ(WeightFigures::of(light, test::englishLocale()).scale, std::max(0.5, 0.9 + 8.0 / 1.6e6));
    EXPECT_EQ(Studio::seconds(5.0, test::englishLocale()), "5.0 s");
    // The unit is chosen before rounding: 0.9996 is below one second, so it stays in milliseconds
    // and rounds up to 1,000.
    EXPECT_EQ(Studio::seconds(0.9996, test::englishLocale()), "1,000 ms");
    EXPECT_EQ(Studio::seconds(1.25, test::englishLocale()), "1.2 s");
}

TEST(WeightFiguresTest, TextShareRoundsHalvesAwayFromZero)
{
    // Unlike a percentage of counts, this share is capped at 100%, and zero or less reads as the
    // dash.
    for (const auto& [ratio, text] : std::vector<std::pair<double, std::string>>{
             {0.184, "18%"}, {0.125, "13%"}, {0.005, "1%"}, {0.0, "—"}, {-0.2, "—"}, {1.7, "100%"}}) {
        CrawlReport report;
        report.medianTextRatio = ratio;
        EXPECT_EQ(WeightFigures::of(report, test::englishLocale()).textRatio, text) << ratio;
    }
}

TEST(AnswersFiguresTest, CrawlerAccessAndRows)
{
    CrawlReport report;
    report.schemaPages = 1200;
    report.ok = 1500;
    report.schemaTypes = {{"Article", 900}, {"BreadcrumbList", 700}, {"Organization", 400}, {"FAQPage", 3}, {"X", 1}};
    report.questionPages = 40;
    report.answeredPages = 12;
    report.renderedPages = 1;
    SiteChecks site;
    site.llmsTxt = "HTTP 200 · 2 KB";
    site.ai = {{"GPTBot", "OpenAI", "model training", "allowed"},
               {"ClaudeBot", "Anthropic", "model training", "blocked"},
               {"PerplexityBot", "Perplexity", "answers", "partly blocked"},
               {"Other", "Someone", "something", "unknown"}};
    // Only "allowed" is ok and only "blocked" is critical; other wordings, even unfamiliar ones,
    // fall back to a warning. The second tone matches the first except for allowed crawlers, where
    // it stays neutral.
    const auto figures = AnswersFigures::of(report, site, test::englishLocale());
    using T = FigureTone;
    const std::vector<AnswersFigures::Crawler> crawlers{
        {"GPTBot", "model training", "allowed", T::ok, T::ink2},
        {"ClaudeBot", "model training", "blocked", T::critical, T::critical},
        {"PerplexityBot", "answers", "partly blocked", T::warning, T::warning},
        {"Other", "something", "unknown", T::warning, T::warning},
    };
    EXPECT_EQ(figures.crawlers, crawlers);
    // The types row names the first three of the five in report order.
    const std::vector<AnswersFigures::Row> rows{
        {"llms.txt", "HTTP 200 · 2 KB"},
        {"Pages with structured data", "1,200 of 1,500"},
        {"Most common types", "Article, BreadcrumbList, Organization"},
        {"Pages with question headings", "40 · 12 answered right below"},
        {"Pages rendered with JavaScript", "1"},
    };
    EXPECT_EQ(figures.rows, rows);
}

TEST(AnswersFiguresTest, CrawlsWithoutSiteChecksOrFigures)
{
    // With no types and no rendered pages, those two rows are left out, while the other three
    // remain with zeros.
    CrawlReport report;
    const auto without = AnswersFigures::of(report, std::nullopt, test::englishLocale());
    EXPECT_TRUE(without.crawlers.empty());
    const std::vector<AnswersFigures::Row> rows{
        {"llms.txt", "Not checked"},
        {"Pages with structured data", "0 of 0"},
        {"Pages with question headings", "0 · 0 answered right below"},
    };
    EXPECT_EQ(without.rows, rows);

    SiteChecks empty;
    empty.llmsTxt = "HTTP 404";
    const auto checked = AnswersFigures::of(report, empty, test::englishLocale());
    EXPECT_TRUE(checked.crawlers.empty());
    EXPECT_EQ(checked.rows.front().second, "HTTP 404");
    // Site checks that hold no llms.txt result read the same as no site checks at all.
    EXPECT_EQ(AnswersFigures::of(report, SiteChecks{}, test::englishLocale()).rows.front().second, "Not checked");
}

} // namespace
} // namespace talvix
