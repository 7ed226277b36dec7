/*
 * Pins the texts and layout rules behind the summary numbers of the Overview screen. The report
 * function supplies one filled CrawlReport, which the basic and advanced lists are compared with
 * in full, and which the edge-case tests copy and alter one value at a time. The headline,
 * trend-line and row-layout tests build their own input. Formatted numbers go through the English
 * test locale, so the expected grouping does not depend on the machine.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Overview/SummaryFigures.h"

namespace talvix {
namespace {

using Number = SummaryFigures::Number;
using Series = SummaryFigures::Series;

// Returns a fresh report on each call, so a test may alter its copy freely. The values are picked
// to work out by hand: 48,160 links over 1,204 pages is exactly 40.0 per page. Changing one means
// changing the expected lists of both the basic and the advanced test.
CrawlReport report()
{
    CrawlReport made;
    made.htmlPages = 1204;
    made.files = 310;
    made.notFetched = 3412;
    made.ok = 1180;
    made.issues = 356;
    made.issuePages = 212;
    made.critical = 14;
    made.potentiallyIndexable = 1090;
    made.internalLinks = 48'160;
    made.bytes = 12'400'000;
    made.p50 = 0.1234;
    made.p90 = 1.5;
    made.deepest = 7;
    made.deepestCount = 1;
    return made;
}

TEST(SummaryFiguresTest, HeadlineCountsWithSingularsAndGrouping)
{
    // The sentence comes in two parts, and the lead ends with a space so that the rest can follow
    // it directly.
    struct Case {
        std::int64_t pages, issues, issuePages, critical;
        double elapsed;
        std::string lead, rest;
    };
    // Elapsed seconds turn into minutes and seconds, with hours only when needed: 187 is 3 × 60 +
    // 7, shown as 3:07, and 3725 is 3600 + 2 × 60 + 5, shown as 1:02:05. Under a minute the
    // leading 0 stays, as in 0:05. Page, issue and URL each switch to the singular at 1, and 0
    // takes the plural.
    const std::vector<Case> cases{
        {1204, 356, 212, 14, 187, "Crawled 1,204 pages in 3:07. ", "356 issues on 212 URLs, 14 of them critical."},
        {1, 1, 1, 1, 5, "Crawled 1 page in 0:05. ", "1 issue on 1 URL, 1 of them critical."},
        {0, 0, 0, 0, 3725, "Crawled 0 pages in 1:02:05. ", "0 issues on 0 URLs, 0 of them critical."},
        // Issues also fall on addresses that are no pages (a 404 linked from the site): they
        // count as URLs, never as more pages than were crawled.
        {4, 8, 6, 2, 9, "Crawled 4 pages in 0:09. ", "8 issues on 6 URLs, 2 of them critical."},
    };
    for (const auto& c : cases) {
        CrawlReport made;
        made.htmlPages = c.pages;
        made.issues = c.issues;
        made.issuePages = c.issuePages;
        made.critical = c.critical;
        const auto sentence = SummaryFigures::headline(made, c.elapsed, test::englishLocale());
        EXPECT_EQ(sentence.lead, c.lead);
        EXPECT_EQ(sentence.rest, c.rest);
    }
}

TEST(SummaryFiguresTest, BasicNumbers)
{
    // The lists are compared as vectors, so the order of the entries counts as well as their
    // texts. The median of 0.1234 s is shown as whole milliseconds, 123. No basic number names a
    // trend series.
    const std::vector<Number> expected{
        {"HTML pages", "1,204", std::nullopt, "3,412 found, not fetched", std::nullopt},
        {"Images & files", "310", std::nullopt, "by response type", std::nullopt},
        {"Issues", "356", std::nullopt, "on 212 URLs", std::nullopt},
        {"Potentially indexable", "1,090", std::nullopt, "inferred from crawl signals, not confirmed", std::nullopt},
        {"Server response", "123", "ms", "median · not browser load", std::nullopt},
        {"Deepest page", "7", "clicks", "from the starting page", std::nullopt},
    };
    EXPECT_EQ(SummaryFigures::basic(report(), test::englishLocale()), expected);
}

TEST(SummaryFiguresTest, AdvancedNumbers)
{
    // Four of the eight entries name the series drawn with them; the others leave it empty. Sizes
    // use decimal units, so 12,400,000 bytes read 12.4 MB.
    const std::vector<Number> expected{
        {"HTML pages", "1,204", std::nullopt, "1,180 returned 2xx", Series::crawled},
        {"Images & files", "310", std::nullopt, "by response MIME type", std::nullopt},
        {"Internal links", "48,160", std::nullopt, "40.0 per page", std::nullopt},
        {"Issues", "356", std::nullopt, "on 212 URLs", Series::issues},
        {"Potentially indexable", "1,090", std::nullopt, "inferred, not confirmed", std::nullopt},
        {"p50 · p90", "123 · 1,500", "ms", "server, not browser load", Series::p50},
        {"Transferred", "12.4 MB", std::nullopt, "HTML + files", Series::bytesPerSecond},
        {"Deepest", "7", "clicks", "1 page at 7", std::nullopt},
    };
    EXPECT_EQ(SummaryFigures::advanced(report(), test::englishLocale()), expected);
}

TEST(SummaryFiguresTest, EdgeCasesOfTheNumbers)
{
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything. The index picks an entry by its position in the basic or advanced list; inserting
    // or moving an entry there shifts these numbers.
    struct Case {
        const char* what;
        void (*change)(CrawlReport&);
        bool advanced;
        std::size_t index;
        std::string value, note;
    };
    // The links average divides by at least one page: 37 links on 0 pages still read 37.0, the
    // same as on 1 page, with no division by zero. Setting only p50 to 1.5 gives "1,500 · 1,500"
    // because p90 is already 1.5 in the shared report. The deepest level is grouped in both value
    // and note.
    const std::vector<Case> cases{
        {"nothing left unfetched", [](CrawlReport& r) { r.notFetched = 0; }, false, 0, "1,204",
         "all found pages fetched"},
        {"1.5 s median, grouped", [](CrawlReport& r) { r.p50 = 1.5; }, false, 4, "1,500", "median · not browser load"},
        {"1.5 s median, grouped beside p90", [](CrawlReport& r) { r.p50 = 1.5; }, true, 5, "1,500 · 1,500",
         "server, not browser load"},
        {"no page with links", [](CrawlReport& r) { r.htmlPages = 0, r.internalLinks = 37; }, true, 2, "37",
         "37.0 per page"},
        {"one page with links", [](CrawlReport& r) { r.htmlPages = 1, r.internalLinks = 37; }, true, 2, "37",
         "37.0 per page"},
        {"nothing transferred", [](CrawlReport& r) { r.bytes = 0; }, true, 6, "0 bytes", "HTML + files"},
        {"many at the deepest level", [](CrawlReport& r) { r.deepest = 12, r.deepestCount = 1500; }, true, 7, "12",
         "1,500 pages at 12"},
        {"a chain of pages 1,200 clicks deep", [](CrawlReport& r) { r.deepest = 1200, r.deepestCount = 1; }, true, 7,
         "1,200", "1 page at 1,200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new report for each row keeps one row's change from reaching the next.
        CrawlReport made = report();
        c.change(made);
        const auto numbers = c.advanced ? SummaryFigures::advanced(made, test::englishLocale())
                                        : SummaryFigures::basic(made, test::englishLocale());
        EXPECT_EQ(numbers[c.index].value, c.value);
        EXPECT_EQ(numbers[c.index].note, c.note);
    }
}

TEST(SummaryFiguresTest, TheDeepestLevelNamesOneClickInTheSingular)
{
    const struct {
        std::int64_t deepest;
        const char* unit;
    } cases[] = {{0, "clicks"}, {1, "click"}, {2, "clicks"}};
    for (const auto& c : cases) {
        CrawlReport made = report();
        made.deepest = c.deepest;
        // Positions 5 and 7 are the deepest-page entries of the basic and advanced lists. The unit
        // turns singular at exactly 1, so the start page alone, at depth 0, reads "clicks".
        EXPECT_EQ(SummaryFigures::basic(made, test::englishLocale())[5].unit, c.unit) << c.deepest;
        EXPECT_EQ(SummaryFigures::advanced(made, test::englishLocale())[7].unit, c.unit) << c.deepest;
    }
}

TEST(SummaryFiguresTest, TrendLinesTakeOnePointPerSample)
{
    std::vector<MetricSample> samples(3);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Starting at 10 rather than 0 keeps this series different from the others, so a mix-up
        // between fields would show in the checks below.
        samples[index].crawled = static_cast<std::int64_t>(10 * (index + 1));
        samples[index].issues = static_cast<std::int64_t>(index);
        samples[index].p50 = 0.1 * static_cast<double>(index);
        samples[index].bytesPerSecond = 1000.0 * static_cast<double>(index);
    }
    EXPECT_EQ(SummaryFigures::points(Series::crawled, samples), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(SummaryFigures::points(Series::issues, samples), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(SummaryFigures::points(Series::bytesPerSecond, samples), (std::vector<double>{0, 1000, 2000}));
    // No samples give no points, rather than a single zero.
    EXPECT_TRUE(SummaryFigures::points(Series::p50, {}).empty());
}

TEST(SummaryFiguresTest, NumbersGoInOneRowOnlyWhenEachGets120Points)
{
    // The limit is inclusive: 720 / 6 is exactly 120 and fits, while 719 / 6 falls just short.
    // Eight numbers at 900 get 112.5 each and would need 960.
    EXPECT_TRUE(SummaryFigures::fitsOneRow(720, 6));
    EXPECT_FALSE(SummaryFigures::fitsOneRow(719, 6));
    EXPECT_FALSE(SummaryFigures::fitsOneRow(900, 8));
    // When the numbers take two rows, the first gets the larger half: 7 splits into 4 and 3.
    EXPECT_EQ(SummaryFigures::firstRowCount(6), 3u);
    EXPECT_EQ(SummaryFigures::firstRowCount(8), 4u);
    EXPECT_EQ(SummaryFigures::firstRowCount(7), 4u);
}

} // namespace
} // namespace talvix
