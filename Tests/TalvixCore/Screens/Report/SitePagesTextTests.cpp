/*
 * Checks the text, colours and geometry of the report's site-wide pages: the start page's
 * impressions, the site map, the authority drawing, page weight and AI crawlers. A test usually
 * begins with content that has no measurements, to fix the wording for missing data, then fills in
 * fields step by step and compares the results again. Content objects are carried along within a
 * test, so the order of the changes matters. Drawing code is not needed, since the sizes and
 * scales come from plain functions, and the one that must measure a drawing takes a callback that
 * the test supplies.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {
namespace {

using namespace ReportText;

// Leaves the optional parts, such as the graph and the site checks, unset, so the first
// expectations of a test cover a report without them.
ReportContent english()
{
    ReportContent c;
    c.seed = "https://site.test/";
    c.numbers = test::englishLocale();
    return c;
}

TEST(SitePagesTextTest, FirstImpressionsAndSharing)
{
    EXPECT_EQ(firstImpressionsLead(false), "How the start page can look in Google.");
    EXPECT_EQ(firstImpressionsLead(true), "The start page on a computer and a phone, and how it can look in Google.");
    const std::string close = "Close approximations from the page’s own title and description. Google may choose other text.";
    EXPECT_EQ(firstImpressionsNote(false), close);
    EXPECT_EQ(firstImpressionsNote(true), close + " Screenshots taken in a browser engine at 1440 × 900 and 390 × 844.");
    EXPECT_EQ(phoneLeft(true), 490);
    EXPECT_EQ(phoneLeft(false), 261);
    // The screenshot is scaled to a width of 132 with its proportions kept: 844 × 132 / 390 is
    // about 285.7. A height of zero stays zero.
    EXPECT_DOUBLE_EQ(phoneScreenHeight(390, 844), 132 * 844.0 / 390);
    EXPECT_DOUBLE_EQ(phoneScreenHeight(390, 0), 0);

    auto c = english();
    // The share is measured against working pages, not all HTML pages. One page in 300 shows as
    // "<1%", and no working pages show a dash.
    const struct {
        std::int64_t social, ok;
        const char* share;
    } cases[] = {{300, 300, "100%"}, {1, 300, "<1%"}, {0, 0, "—"}};
    for (const auto& k : cases) {
        c.report.socialPages = k.social;
        c.report.ok = k.ok;
        EXPECT_EQ(sharingLead(c), std::string("The card people see when the start page is sent in a message or posted. ") +
                                      k.share + " of working pages have a title and image for sharing.");
    }
    EXPECT_EQ(sharingPractice(), BestPractice::forIssue("Missing social preview tags"));
}

TEST(SitePagesTextTest, MapSentencesAndScale)
{
    auto c = english();
    const std::string first = "Each dot is a page, and each ring is one more click from the start page. ";
    EXPECT_EQ(mapLead(c), first);
    // The sentence picks its ratio by label, which is why another ratio stands first here. 7 of 8
    // is 87.5 and rounds up to 88%. Without that ratio the sentence is simply left out, as checked
    // above.
    c.report.ratios = {{"Titles", 1, 2, ""}, {"Within three clicks", 7, 8, ""}};
    EXPECT_EQ(mapLead(c), first + "88% of pages are within three clicks.");

    RadialMap map;
    EXPECT_EQ(mapNote(c, map), "Pages with a critical problem are ringed in red.");
    c.partial = true;
    map.isSample = true;
    // The note uses only the number of dots, so empty ones will do.
    map.dots.resize(5999);
    SiteGraph tree("https://site.test/");
    // These 6,001 addresses are the total in the note, against the 5,999 dots drawn. The tree is
    // filled before it is shared, because the content holds it as const.
    for (int k = 0; k < 6001; ++k) tree.add("https://site.test/" + std::to_string(k), std::nullopt, false);
    c.graph = std::make_shared<const SiteGraph>(std::move(tree));
    EXPECT_EQ(mapNote(c, map), "Pages with a critical problem are ringed in red. Includes addresses Kelmar found but "
                               "didn’t reach. This map draws an even sample of 5,999 of 6,001 pages.");

    // Up to 500 dots are drawn at full size; beyond that the scale is the square root of 500 /
    // dots, which keeps the total dot area the same: at 2,000 dots each is half as wide and a
    // quarter of the area. The scale never goes below 0.28, which is reached between 6,377 and
    // 6,378 dots. The line halves separately, just after 2,000.
    const struct {
        std::size_t dots;
        double line, scale;
    } scales[] = {{0, 0.8, 1},      {1, 0.8, 1},      {500, 0.8, 1},    {501, 0.8, std::sqrt(500.0 / 501)},
                  {2000, 0.8, 0.5}, {2001, 0.4, std::sqrt(500.0 / 2001)}, {6377, 0.4, std::sqrt(500.0 / 6377)},
                  {6378, 0.4, 0.28}, {30000, 0.4, 0.28}};
    for (const auto& k : scales) {
        EXPECT_DOUBLE_EQ(mapScale(k.dots).line, k.line) << k.dots;
        EXPECT_NEAR(mapScale(k.dots).dot, k.scale, 1e-12) << k.dots;
    }
    // Proves that the 6,377 row lies just above the floor, so that row tests the formula and not
    // the minimum.
    EXPECT_GT(std::sqrt(500.0 / 6377), 0.28);
    // The ring stands 3.2 outside with a 1.8 line at full scale, 1.6 and 0.9 from half scale down.
    const struct {
        // The dot's own part of the radius keeps shrinking with the scale while the distance and
        // the line stop at half. At 0.28 a dot of 4 gives 1.176 + 1.6 = 2.776, so the red ring
        // stays visible around very small dots.
        double size, scale, radius, width;
    } rings[] = {{4, 1, 4 * 1.05 + 3.2, 1.8}, {4, 0.5, 4 * 1.05 * 0.5 + 1.6, 0.9}, {4, 0.28, 4 * 1.05 * 0.28 + 1.6, 0.9}};
    for (const auto& k : rings) {
        EXPECT_NEAR(criticalRing(k.size, k.scale).radius, k.radius, 1e-12);
        EXPECT_NEAR(criticalRing(k.size, k.scale).width, k.width, 1e-12);
    }
    // A map with nothing beyond the start page still gets one ring.
    EXPECT_EQ(mapRings(0), 1);
    EXPECT_EQ(mapRings(1), 1);
    EXPECT_EQ(mapRings(4), 4);
    // The legend sets two entries to a row and rounds up, so 7 entries need 4 rows.
    EXPECT_EQ(legendRows(7), 4u);
    EXPECT_EQ(legendRows(1), 1u);
    EXPECT_EQ(legendRows(0), 0u);
}

TEST(SitePagesTextTest, AuthorityZoomTakesTheLargestScaleThatFits)
{
    const struct {
        // The height of the drawing when laid out 666 wide. A zoom lays it out at 666 / zoom and
        // then enlarges it, so this drawing ends up zoom × zoom times as tall, and must stay
        // within 800. At 1.08, 650 becomes about 758 and fits, but 700 becomes about 816 and falls
        // back to 1.00. 800 still fits at 1.00, while 801 does not.
        double tallAt666;
        double zoom;
    } cases[] = {{0, 1.32}, {400, 1.32}, {650, 1.08}, {700, 1.00}, {800, 1.00}, {801, 0.94}, {5000, 0.94}};
    for (const auto& k : cases) {
        // A drawing whose height grows as its width shrinks: the same area at any width.
        std::vector<double> widths;
        // Records each width asked for, so the order of the attempts can be checked as well as the
        // result. The largest zoom, 1.32, asks for 666 / 1.32, about 504.5.
        const auto zoom = authorityZoom([&](double width, double) {
            widths.push_back(width);
            return k.tallAt666 * 666 / width;
        });
        EXPECT_DOUBLE_EQ(zoom, k.zoom) << k.tallAt666;
        EXPECT_NEAR(widths.front(), 504.5, 0.05) << "the largest scale is tried first";
    }
    // A height that can never fit forces every scale to be measured, down to 1.00 at the full
    // width of 666.
    std::vector<double> tried;
    authorityZoom([&](double width, double) {
        tried.push_back(width);
        return 1e6;
    });
    ASSERT_EQ(tried.size(), 6u) << "0.94 is the fallback, never measured";
    EXPECT_NEAR(tried.back(), 666, 1e-9);
}

TEST(SitePagesTextTest, WeightTimesSlicesAndFigures)
{
    auto c = english();
    EXPECT_EQ(weightLead(c), "What Kelmar downloaded from the site.");
    // Sizes use decimal units, so two million bytes are 2 MB. Until a median weight is set, the
    // lead makes no claim about a typical page.
    c.report.medianWeight = 2'000'000;
    c.report.medianRequests = 30;
    EXPECT_EQ(weightLead(c), "A typical page downloads 2 MB in 30 requests, counting its own images, styles and scripts.");
    auto times = networkTimes(c);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0].name, "3G");
    EXPECT_NEAR(times[0].seconds, 12.1, 1e-9);
    EXPECT_EQ(times[0].text, "12.1 s");
    // Bars are relative to the slowest network, so the first is always full here and the others
    // are their seconds divided by 12.1.
    EXPECT_DOUBLE_EQ(times[0].fraction, 1);
    EXPECT_EQ(times[1].text, "3.0 s");
    EXPECT_NEAR(times[1].fraction, times[1].seconds / 12.1, 1e-9);
    EXPECT_EQ(times[2].text, "600 ms");

    c.report.medianWeight = 100'000;
    c.report.medianRequests = 1;
    EXPECT_EQ(weightLead(c), "A typical page downloads 100 KB in 1 request, counting its own images, styles and scripts.");
    times = networkTimes(c);
    // Times of a second or more show one decimal; shorter ones switch to whole milliseconds.
    EXPECT_EQ(times[0].text, "1.4 s");
    EXPECT_EQ(times[1].text, "599 ms");
    EXPECT_EQ(times[2].text, "136 ms");
    c.report.medianRequests = 0;
    EXPECT_EQ(networkTimes(c)[2].text, "136 ms") << "no requests count as one";

    c.report.htmlPages = 40;
    // The HTML pages are put in front of the file kinds, so six kinds give seven slices, and the
    // loop below compares from the second one on.
    c.report.fileKinds = {{"Images", 1}, {"Scripts", 2}, {"Stylesheets", 3}, {"Fonts", 4}, {"PDFs", 5}, {"Other", 6}};
    const auto all = fileSlices(c.report);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], (Slice{"HTML pages", 40, ReportInk::ocean}));
    const InkColor colours[] = {ReportInk::sky, ReportInk::teal, ReportInk::plum, ReportInk::mist, ReportInk::indigo,
                                ReportInk::otherSections};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(all[k + 1].color, colours[k]) << all[k + 1].label;
    c.report.fileKinds = {{"Fonts", 4}, {"Other", 6}};
    EXPECT_EQ(fileSlices(c.report)[1].color, ReportInk::sky) << "colours follow the position, not the kind";
    EXPECT_EQ(fileSlices(c.report)[2].color, ReportInk::teal);

    // With nothing measured, the shares show dashes but the download still reads "0 bytes". In the
    // second row both shares are 12.5 percent and round up to 13%, one from 1 of 8 pages and the
    // other from the ratio 0.125.
    const struct {
        std::int64_t bytes, compressed, ok;
        double ratio;
        std::vector<Figure> figures;
    } figures[] = {
        {0, 0, 0, 0,
         {{"0 bytes", "downloaded in all", "decoded HTML and file sizes"},
          {"—", "of HTML compressed", "0 of 0 pages"},
          {"—", "text in the HTML", "on a typical page"}}},
        {1'500'000, 1, 8, 0.125,
         {{"1.5 MB", "downloaded in all", "decoded HTML and file sizes"},
          {"13%", "of HTML compressed", "1 of 8 pages"},
          {"13%", "text in the HTML", "on a typical page"}}},
    };
    for (const auto& k : figures) {
        c.report.bytes = k.bytes;
        c.report.compressedPages = k.compressed;
        c.report.ok = k.ok;
        c.report.medianTextRatio = k.ratio;
        EXPECT_EQ(weightFigures(c), k.figures);
    }
}

TEST(SitePagesTextTest, CrawlersAndAnswers)
{
    auto c = english();
    // The site checks are still unset, so these functions must cope without them: no rows, a
    // neutral lead and "not checked".
    EXPECT_TRUE(crawlerRows(c).empty());
    EXPECT_EQ(answersLead(c), "How ready the pages are to be quoted by answer engines.");
    EXPECT_EQ(llmsFigure(c), (std::pair<std::string, std::string>{"—", "not checked"}));
    EXPECT_EQ(answersPractice(c), BestPractice::forIssue("Content needs JavaScript"));

    c.site = SiteChecks{};
    // The fields are the crawler's name, its maker, its purpose and its access. The access text
    // decides the colour of the row and whether the crawler counts as restricted.
    c.site->ai = {{"BotA", "Maker A", "training", "allowed"}, {"BotB", "Maker B", "answers", "allowed"}};
    EXPECT_EQ(answersLead(c), "robots.txt lets all 2 AI crawlers Kelmar checks read the site.");
    for (const auto& row : crawlerRows(c)) EXPECT_EQ(row.color, ReportInk::ok);
    EXPECT_EQ(answersPractice(c), BestPractice::forIssue("Content needs JavaScript"));

    // "partly blocked" counts as restricted along with "blocked", giving 2 of 4. That also
    // switches the practice shown from the JavaScript one to the one about restricted crawlers.
    c.site->ai.push_back({"BotC", "Maker C", "search", "partly blocked"});
    c.site->ai.push_back({"BotD", "Maker D", "search", "blocked"});
    EXPECT_EQ(restrictedCrawlers(c), 2);
    EXPECT_EQ(answersLead(c), "robots.txt restricts 2 of the 4 AI crawlers Kelmar checks.");
    const auto rows = crawlerRows(c);
    EXPECT_EQ(rows[0], (CrawlerRow{"BotA", "Maker A · training", "Allowed", ReportInk::ok}));
    EXPECT_EQ(rows[2], (CrawlerRow{"BotC", "Maker C · search", "Partly blocked", ReportInk::warning}));
    EXPECT_EQ(rows[3], (CrawlerRow{"BotD", "Maker D · search", "Blocked", ReportInk::critical}));
    EXPECT_EQ(answersPractice(c), BestPractice::forIssue("AI crawlers restricted"));

    // The status text is matched by how it begins: anything starting with "HTTP 200" is found,
    // which takes in the size that may follow and also "HTTP 2000". Another HTTP status means
    // none, with the status kept as the detail. An empty status is treated like "Not checked".
    const struct {
        const char* status;
        const char* value;
        const char* detail;
    } llms[] = {{"", "—", "not checked"},
                {"Not checked", "—", "not checked"},
                {"HTTP 404", "None", "HTTP 404"},
                {"HTTP 200 · 1.2 KB", "Found", "HTTP 200 · 1.2 KB"},
                {"HTTP 2000", "Found", "HTTP 2000"}};
    for (const auto& k : llms) {
        c.site->llmsTxt = k.status;
        EXPECT_EQ(llmsFigure(c), (std::pair<std::string, std::string>{k.value, k.detail})) << k.status;
    }

    // Each label agrees with its own count: 1 page "asks" and 1 "answers", while 1,200 pages "ask"
    // and 0 "answer".
    c.report.questionPages = 1;
    c.report.answeredPages = 1;
    auto figures = answersFigures(c);
    EXPECT_EQ(figures[0], (Figure{"1", "page asks a question", "in a heading"}));
    EXPECT_EQ(figures[1], (Figure{"1", "answers it", "in the text right below"}));
    c.report.questionPages = 1200;
    c.report.answeredPages = 0;
    figures = answersFigures(c);
    EXPECT_EQ(figures[0], (Figure{"1,200", "pages ask a question", "in a heading"}));
    EXPECT_EQ(figures[1], (Figure{"0", "answer it", "in the text right below"}));
}

} // namespace
} // namespace talvix
