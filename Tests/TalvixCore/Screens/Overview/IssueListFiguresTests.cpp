/*
 * Checks the texts and measures of the overview's issue list and of the crawl details beside it.
 * Issue groups go in with the counts of HTML pages and responses, and rows come out in the same
 * order with tone, share, bar length and wording. The remaining tests cover the smaller texts
 * built from the same data: links, the map subtitle, evidence, sitemap and response counts, and
 * the chart style setting.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Overview/CrawlDetailsText.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

namespace talvix {
namespace {

// The bar and the share have different bases. The 617 notices fill 617 / 9872 of a bar because the
// largest notice has 9872, while the 40 critical pages are measured against 1234, the largest
// among criticals and warnings together. The share is of the HTML pages: 1234 of 9872 is 12.5%.
TEST(IssueListFiguresTest, RowsKeepTheStoreOrderAndMeasureAgainstTheLargest)
{
    const std::vector<IssueGroup> groups{
        {"Missing title", "critical", "Content", 40},
        {"Missing description", "warning", "Content", 1234},
        {"Thin content", "warning", "Content", 1234},
        {"Image without dimensions", "info", "Images", 617},
        {"Missing hreflang", "info", "International", 9872},
    };
    using T = FigureTone;
    // The issues' bars are measured among the issues, the notices' among the notices.
    const std::vector<IssueListFigures::Row> expected{
        {"Missing title", T::critical, false, "Critical · Content", "0.4%", 40.0 / 1234, "40",
         "40 pages · 0.4% of HTML pages"},
        {"Missing description", T::warning, false, "Warning · Content", "12.5%", 1, "1,234",
         "1,234 pages · 12.5% of HTML pages"},
        {"Thin content", T::warning, false, "Warning · Content", "12.5%", 1, "1,234", "1,234 pages · 12.5% of HTML pages"},
        {"Image without dimensions", T::info, true, "Notice · Images", "6.2%", 617.0 / 9872, "617",
         "617 pages · 6.2% of HTML pages"},
        {"Missing hreflang", T::info, true, "Notice · International", "100.0%", 1, "9,872",
         "9,872 pages · 100.0% of HTML pages"},
    };
    // The pair holds HTML pages first and responses second. These groups all count pages, so the
    // 20000 must not show up in a share.
    EXPECT_EQ(IssueListFigures::rows(groups, {9872, 20000}, test::englishLocale()), expected);
    EXPECT_TRUE(IssueListFigures::hasIssues(groups));
    EXPECT_FALSE(IssueListFigures::hasIssues({groups.back()})) << "notices alone are no issues to look at";
    EXPECT_FALSE(IssueListFigures::hasIssues({}));
}

TEST(IssueListFiguresTest, NoShareWithoutHTMLPagesAndAFullBarForOne)
{
    const std::vector<IssueGroup> one{{"Broken link", "critical", "Links", 1}};
    // An unknown page count and a count of zero are treated alike: both leave the share empty
    // rather than dividing by zero.
    for (const auto& pages : std::vector<std::optional<std::int64_t>>{std::nullopt, 0}) {
        const auto rows = IssueListFigures::rows(one, {pages, 100}, test::englishLocale());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0].share);
        // The bar does not depend on the page count: a lone group is its own largest and fills it.
        EXPECT_DOUBLE_EQ(rows[0].fraction, 1);
    }
    EXPECT_TRUE(IssueListFigures::rows({}, {10, 10}, test::englishLocale()).empty());
}

TEST(IssueListFiguresTest, AShareReadsAtMostAllTheHTMLPages)
{
    // The groups are read after the report's page count, or count URLs that are no HTML page.
    const std::vector<IssueGroup> groups{{"Broken link", "critical", "Links", 512},
                                         {"Thin content", "warning", "Content", 134}};
    const auto rows = IssueListFigures::rows(groups, {268, 300}, test::englishLocale());
    ASSERT_EQ(rows.size(), 2u);
    // 512 of 268 would be 191%, so the share is held at 100.0%; 134 of 268 is unaffected.
    EXPECT_EQ(rows[0].share, "100.0%");
    EXPECT_EQ(rows[1].share, "50.0%");
}

TEST(IssueListFiguresTest, EachShareIsOfTheWholeItCounts)
{
    // 527 HTML pages among 553 responses: the 404s are responses, not pages; the site's own
    // findings are about no page at all.
    const std::vector<IssueGroup> groups{{"HTML not compressed", "warning", "Performance", 527},
                                         {"Client error", "warning", "HTTP", 3},
                                         {"Robots restriction", "info", "Indexability", 2},
                                         {"No sitemap discovered", "info", "Essentials", 1},
                                         {"Robots.txt unavailable", "info", "Essentials", 1}};
    // The pages are 527 and the responses 553. Client errors are measured against the responses: 3
    // of 553 is 0.54% and reads 0.5%, where 3 of 527 would read 0.6%. URLs held back by robots
    // rules were not fetched, and site findings concern no page, so neither kind belongs to a
    // whole and the share stays empty.
    const auto rows = IssueListFigures::rows(groups, {527, 553}, test::englishLocale());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].share, "100.0%");
    EXPECT_EQ(rows[1].share, "0.5%");
    EXPECT_EQ(rows[2].share, std::nullopt);
    EXPECT_EQ(rows[3].share, std::nullopt);
    EXPECT_EQ(rows[4].share, std::nullopt);
    // One column holds shares of two wholes: each row names its own.
    EXPECT_EQ(rows[0].whole, "527 pages · 100.0% of HTML pages");
    EXPECT_EQ(rows[1].whole, "3 responses · 0.5% of all responses");
    EXPECT_EQ(rows[2].whole, "2 URLs · not fetched");
    EXPECT_EQ(rows[3].whole, "about the site, not a page");
    // Without a report there is no whole to name.
    EXPECT_EQ(IssueListFigures::rows({groups[1]}, {}, test::englishLocale())[0].whole, "3 responses");
}

TEST(IssueListFiguresTest, SeverityWordsAndTones)
{
    EXPECT_EQ(IssueListFigures::severityWord("critical"), "Critical");
    EXPECT_EQ(IssueListFigures::severityWord("warning"), "Warning");
    EXPECT_EQ(IssueListFigures::severityWord("info"), "Notice");
    EXPECT_EQ(IssueListFigures::severityWord("other"), "Other");
    // A severity outside the known three takes the mildest tone, so an unexpected value does not
    // look like a problem.
    EXPECT_EQ(IssueListFigures::severityTone("other"), FigureTone::info);
}

TEST(IssueListFiguresTest, DetailLinkAndMapSubtitle)
{
    EXPECT_EQ(IssueListFigures::openAll(1234, test::englishLocale()), "Open all 1,234 in Pages →");
    EXPECT_EQ(IssueListFigures::openAll(3, test::englishLocale()), "Open all 3 in Pages →");
    // The issue's own count, however many of its rows were loaded, and its name as its title has it.
    const std::vector<IssueGroup> groups{{"Missing meta description", "warning", "Metadata", 12},
                                         {"Missing H1", "warning", "Headings", 1},
                                         {"HTML not compressed", "warning", "Performance", 1500}};
    // Without a selection the groups are not consulted, and the subtitle invites one instead.
    EXPECT_EQ(IssueListFigures::mapSubtitle(std::nullopt, groups, test::englishLocale()),
              "All pages · select an issue to highlight its pages");
    EXPECT_EQ(IssueListFigures::mapSubtitle("Missing meta description", groups, test::englishLocale()),
              "Highlighting Missing meta description · 12 pages");
    EXPECT_EQ(IssueListFigures::mapSubtitle("Missing H1", groups, test::englishLocale()), "Highlighting Missing H1 · 1 page");
    EXPECT_EQ(IssueListFigures::mapSubtitle("HTML not compressed", groups, test::englishLocale()),
              "Highlighting HTML not compressed · 1,500 pages");
    // The count is looked up by name, so a selection whose group has disappeared since keeps its
    // name and shows 0 pages rather than failing.
    EXPECT_EQ(IssueListFigures::mapSubtitle("Gone meanwhile", groups, test::englishLocale()), "Highlighting Gone meanwhile · 0 pages");
}

TEST(IssueListFiguresTest, EvidenceOnThePagesSiteReadsAsItsPath)
{
    // Evidence is shortened only when it starts with the site of this page, port included: the
    // same host on port 9000 keeps its full address. The path is percent-decoded for reading, so
    // caf%C3%A9 becomes café, and words after the address such as "and 2 more" are kept.
    const std::string page = "http://127.0.0.1:8000/library/sys.html";
    const struct {
        const char* evidence;
        const char* shown;
    } cases[] = {
        {"http://127.0.0.1:8000/_static/missing.js and 2 more", "/_static/missing.js and 2 more"},
        {"http://127.0.0.1:8000/caf%C3%A9", "/caf\u00E9"},
        {"http://127.0.0.1:9000/other-site", "http://127.0.0.1:9000/other-site"}, // another site
        {"https://elsewhere.test/x", "https://elsewhere.test/x"},
        {"Title is 72 characters", "Title is 72 characters"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(IssueListFigures::shownEvidence(c.evidence, page), c.shown) << c.evidence;
    // Beside its page, a link finding says that it names where the page links.
    EXPECT_EQ(IssueListFigures::besidePage("Broken internal link", cases[0].evidence, page),
              "\u2192 /_static/missing.js and 2 more");
    // Findings that are not about links get no arrow, even if they have evidence.
    EXPECT_EQ(IssueListFigures::besidePage("Missing title", "Empty or absent <title>", page), "Empty or absent <title>");
    EXPECT_EQ(IssueListFigures::besidePage("Broken internal link", "", page), "");
}

TEST(CrawlDetailsTextTest, CardDetailsAndValues)
{
    // The number is the sum over the status codes, 1100 + 104, not the number of codes.
    EXPECT_EQ(CrawlDetailsText::responses({{"200", 1100}, {"404", 104}}, test::englishLocale()), "1,204 responses");
    EXPECT_EQ(CrawlDetailsText::responses({}, test::englishLocale()), "0 responses");
    // An unknown number of sitemaps gives no text, which keeps it apart from a known zero.
    EXPECT_EQ(CrawlDetailsText::sitemapFiles(std::nullopt, test::englishLocale()), "");
    EXPECT_EQ(CrawlDetailsText::sitemapFiles(0, test::englishLocale()), "0 sitemap files");
    EXPECT_EQ(CrawlDetailsText::sitemapFiles(1, test::englishLocale()), "1 sitemap file");
    EXPECT_EQ(CrawlDetailsText::sitemapFiles(3, test::englishLocale()), "3 sitemap files");
    EXPECT_EQ(CrawlDetailsText::sitemapFiles(1200, test::englishLocale()), "1,200 sitemap files");
    EXPECT_EQ(CrawlDetailsText::blocked(1234, test::englishLocale()), "1,234 · not fetched");

    using T = FigureTone;
    // Six positions have a tone of their own; those after them share the last one, so a longer
    // list of content types still gets a tone.
    const std::vector<T> tones{T::accent, T::info, T::ok, T::warning, T::critical, T::ink3, T::serverError,
                               T::serverError, T::serverError};
    for (std::size_t position = 0; position < tones.size(); ++position)
        EXPECT_EQ(CrawlDetailsText::contentTone(position), tones[position]) << position;

    // The third value is the time to first byte, missing at first and shown as a dash. The fourth
    // is the total time in seconds, shown in milliseconds even above one second: 1.2345 reads
    // 1,235 ms.
    CrawlReport::PageLine line{"https://shop.example/a", 200, std::nullopt, 1.2345, 1500, 4};
    EXPECT_EQ(CrawlDetailsText::slowestValues(line, test::englishLocale()), (std::array<std::string, 2>{"—", "1,235 ms"}));
    line.ttfb = 0.0804;
    EXPECT_EQ(CrawlDetailsText::slowestValues(line, test::englishLocale())[0], "80 ms");
    // The last two values of the line, 1500 and 4, are shown in that order, with digits grouped.
    EXPECT_EQ(CrawlDetailsText::mostLinkedValues(line, test::englishLocale()), (std::array<std::string, 2>{"1,500", "4"}));
}

TEST(CrawlDetailsTextTest, ChartStyle)
{
    // Rings are the default when no style is stored. A stored style has to match "donut" exactly,
    // case included; other values turn the rings off.
    EXPECT_TRUE(CrawlDetailsText::drawsRings(std::nullopt));
    EXPECT_TRUE(CrawlDetailsText::drawsRings("donut"));
    EXPECT_FALSE(CrawlDetailsText::drawsRings("bars"));
    EXPECT_FALSE(CrawlDetailsText::drawsRings("Donut"));
    EXPECT_FALSE(CrawlDetailsText::drawsRings(""));
}

} // namespace
} // namespace talvix
