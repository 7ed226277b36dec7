/*
 * Runs the same issue groups through the functions that word a finding's count for lists, sitemap
 * checks, the map caption and the report, so that one place cannot drift from the others
 * unnoticed. The first test walks a shared table of groups and expected texts. The second drives a
 * ReportPlan from content to finished pages and reads the figures off its notice rows. Both use
 * the English locale, which keeps the expected text fixed.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"
#include "TalvixCore/Screens/Report/ReportPlan.h"
#include "TalvixCore/Screens/Report/ReportText.h"
#include "TalvixCore/Screens/SitemapsAndRobots/SitemapFigures.h"

namespace talvix {
namespace {

// Each place that prints a finding's count, for one group: a finding about the site is no count
// of pages anywhere.
struct Printed {
    IssueGroup group;
    std::string counted;      // the notices list, the live list, the map caption
    std::string figure;       // the dashboard's and the Issues screen's count column
    // Says URLs where the other places say pages, but keeps "sitemaps" and "site-wide" as they
    // are.
    std::string sitemapCheck; // Sitemaps & robots › Checks
    std::string headFigure;   // the report's problem head: the figure and the word under it
    // For a site-wide finding this holds the whole text and headFigure is empty, so no number
    // stands above the word.
    std::string headUnit;
};

// The last value of a group is its count. Neither a count of 1 nor the category makes a finding
// site-wide: "Duplicate URLs in sitemap" and "Empty sitemap" share both, yet one reads "site-wide"
// and the other "1 sitemap". One item also takes the singular, as in "1 page".
const std::vector<Printed> cases = {
    {{"Missing meta description", "warning", "Metadata", 527}, "527 pages", "527", "527 URLs", "527", "pages"},
    {{"Client error", "warning", "HTTP", 1}, "1 page", "1", "1 URL", "1", "page"},
    {{"No sitemap discovered", "info", "Essentials", 1}, "site-wide", "site-wide", "site-wide", "", "site-wide"},
    {{"Robots.txt unavailable", "info", "Essentials", 1}, "site-wide", "site-wide", "site-wide", "", "site-wide"},
    {{"robots.txt blocks the whole site", "critical", "Essentials", 1}, "site-wide", "site-wide", "site-wide", "",
     "site-wide"},
    {{"Duplicate URLs in sitemap", "info", "Sitemaps", 1}, "site-wide", "site-wide", "site-wide", "", "site-wide"},
    // Written once per sitemap file: the count counts the files.
    {{"Sitemap unreadable", "critical", "Sitemaps", 2}, "2 sitemaps", "2", "2 sitemaps", "2", "sitemaps"},
    {{"Empty sitemap", "warning", "Sitemaps", 1}, "1 sitemap", "1", "1 sitemap", "1", "sitemap"},
};

TEST(FindingCountText, EveryPlaceGivesASiteFindingNoPageCount)
{
    const auto& locale = test::englishLocale();
    ReportContent report;
    report.seed = "https://site.test/";
    // problemHead gets no locale argument; the report it is given carries the locale.
    report.numbers = locale;
    for (const auto& c : cases) {
        const auto& type = c.group.type;
        EXPECT_EQ(FindingCountText::counted(c.group, locale), c.counted) << type;
        EXPECT_EQ(FindingCountText::figure(c.group, locale), c.figure) << type;
        EXPECT_EQ(SitemapFigures::checkRow(c.group, locale).count, c.sitemapCheck) << type;
        const auto head = ReportText::problemHead(report, c.group, ReportList{});
        EXPECT_EQ(head.count, c.headFigure) << type;
        EXPECT_EQ(head.countUnit, c.headUnit) << type;
        // The caption ends in the same wording as counted, after a middle dot, so a site-wide
        // finding names no pages on the map either.
        EXPECT_EQ(IssueListFigures::mapSubtitle(type, {c.group}, locale), "Highlighting " + type + " \u00B7 " + c.counted);
        // One group goes in and one row is expected; front() on an empty list would be undefined
        // behaviour.
        const auto row = IssueListFigures::rows({c.group}, {527, 530}, locale).front();
        EXPECT_EQ(row.count, c.figure) << type;
        EXPECT_EQ(row.siteWide, c.figure == "site-wide") << type;
        if (row.siteWide) {
            EXPECT_EQ(row.fraction, 0) << "no bar beside the pages' bars: " << type;
        }
    }
}

TEST(FindingCountText, TheReportsNoticesPrintTheirOwnCount)
{
    ReportContent content;
    content.seed = "https://site.test/";
    content.host = "site.test";
    content.numbers = test::englishLocale();
    content.groups = {{"Images without dimensions", "info", "Images", 524},
                      {"No sitemap discovered", "info", "Essentials", 1}};
    // Stands in for real text measurement, so the layout does not depend on installed fonts.
    // Heights are constant and a line is 8 wide per byte: "524 pages" has 9 bytes and measures 72.
    struct Flat final : ReportMeasure {
        double rowHeight(const std::string&, ReportFont, double, bool) const override { return 20; }
        double lineWidth(const std::string& text, ReportFont) const override { return 8.0 * static_cast<double>(text.size()); }
        double wrappedHeight(const std::string&, ReportFont, double) const override { return 20; }
        double headHeight(const ReportPage&) const override { return 300; }
    } measure;
    // content and measure are declared before the plan, so they outlive it even if it refers to
    // them.
    ReportPlan plan(content, measure);
    // The steps must have run before finish() is asked for the pages.
    plan.runAll();
    std::vector<std::string> printed;
    // A placed entry may have no row, so the pointer is tested before its kind is read. Figures
    // are gathered in page order.
    for (const auto& page : plan.finish())
        for (const auto& placed : page.rows)
            if (placed.row && placed.row->kind == ReportList::Row::Kind::notice) printed.push_back(placed.row->figure);
    // Comparing the whole list also fixes the order and shows that each notice is printed once.
    EXPECT_EQ(printed, (std::vector<std::string>{"524 pages", "site-wide"}));
}

} // namespace
} // namespace talvix
