/*
 * Checks how the page counts of a crawl report become the site health gauge: score, tone, grade,
 * spoken text, explanation rows and ring sizes. The helper builds a report from three counts, and
 * the gauge is computed from it in one call with an English locale, which fixes the wording and
 * digit grouping.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Overview/HealthGaugeFigures.h"

namespace talvix {
namespace {

CrawlReport scored(std::int64_t clean, std::int64_t warning, std::int64_t critical)
{
    CrawlReport report;
    report.cleanPages = clean;
    report.warningPages = warning;
    report.criticalPages = critical;
    return report;
}

TEST(HealthGaugeFiguresTest, ScoreBandsGradeAndTexts)
{
    // The bands include their lower ends: 75 is ok and 74 a warning, 50 a warning and 49 critical.
    // For example, 15 clean, 5 warning and 4 critical pages give (1500 + 300) / 24 = 75. With no
    // scored pages the centre and grade say so, while the accessibility text still reads 0 and
    // Poor.
    struct Case {
        CrawlReport report;
        FigureTone tone;
        std::string centre, grade, accessibility;
    };
    // 100 × clean + 60 × warning over all scored pages.
    const std::vector<Case> cases{
        {scored(3, 1, 0), FigureTone::ok, "90", "Excellent", "Site health 90 of 100, Excellent"},
        {scored(15, 5, 4), FigureTone::ok, "75", "Good", "Site health 75 of 100, Good"},
        {scored(74, 0, 26), FigureTone::warning, "74", "Needs work", "Site health 74 of 100, Needs work"},
        {scored(1, 0, 1), FigureTone::warning, "50", "Needs work", "Site health 50 of 100, Needs work"},
        {scored(49, 0, 51), FigureTone::critical, "49", "Poor", "Site health 49 of 100, Poor"},
        {scored(0, 0, 0), FigureTone::critical, "—", "No pages", "Site health 0 of 100, Poor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        const auto figures = HealthGaugeFigures::of(c.report, false, test::englishLocale());
        EXPECT_EQ(figures.tone, c.tone);
        EXPECT_EQ(figures.centre, c.centre);
        EXPECT_EQ(figures.grade, c.grade);
        EXPECT_EQ(figures.accessibility, c.accessibility);
        EXPECT_EQ(figures.caption, "Site health");
    }
}

TEST(HealthGaugeFiguresTest, ExplanationRowsAndPartialCaption)
{
    // The flag marks an unfinished crawl and changes the caption; the rows count pages with
    // grouped digits and a singular for one.
    const auto figures = HealthGaugeFigures::of(scored(1200, 1, 0), true, test::englishLocale());
    EXPECT_EQ(figures.caption, "Site health · pages fetched so far");
    const std::array<HealthGaugeFigures::Row, 3> rows{{
        {FigureTone::ok, "No issues", "1,200 pages", "100"},
        {FigureTone::warning, "Warnings only", "1 page", "60"},
        {FigureTone::critical, "Any critical issue", "0 pages", "0"},
    }};
    EXPECT_EQ(figures.rows, rows);
}

TEST(HealthGaugeFiguresTest, RingGeometry)
{
    // A full score sweeps three quarters of a turn, so 50 gives 0.375 turns or 135 degrees, and
    // scores over 100 stop at 0.75.
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::arcTurn(100), 0.75);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::arcTurn(50) * 360, 135);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::arcTurn(0), 0);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::arcTurn(140), 0.75);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::lineWidth(128), 10.88);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::centreSize(128), 43.52);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::lineWidth(112), 9.52);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::centreSize(112), 38.08);
    // The width has a floor of 132, which a smaller ring does not reduce.
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::width(112), 132);
    EXPECT_DOUBLE_EQ(HealthGaugeFigures::width(150), 150);
}

} // namespace
} // namespace talvix
