/*
 * Builds report contents from sample data, prints them to PDF and reads the pages back as text to
 * check what a reader would see. The fixture fills every section the first test looks for, and the
 * undated variant starts from it and strips the dates. Each PDF test lays the content out in a
 * plan first, because the plan's anchor numbers say which page of the rendered file to read. The
 * last test skips the PDF and paints one page straight into an image to count its pixels. Pictures
 * are also written to the test output folder for viewing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include <QImage>
#include <QPainter>

#include "TalvixApp/Screens/Strategy/StrategySamples.h"
#include "Support/EnglishLocale.h"
#include "Support/TempDir.h"
#include "TalvixApp/Report/PdfReadBack.h"
#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Studio/Fonts.h"

namespace talvix {
namespace {

using test::quoted;
using test::run;

// A crawl with structured data, a content strategy, a compared competitor and outbound links.
ReportContent fixture(bool competitor)
{
    // Comes first so that the faces are there before a test measures or draws any text.
    Studio::registerFonts();
    ReportContent c;
    c.seed = "https://site.test/";
    c.host = "site.test";
    c.numbers = test::englishLocale();
    c.started = test::sampleNow();
    c.report.htmlPages = 80;
    // The schema page counts against this figure, not against the 80 HTML pages: its headline
    // reads "51 of 76 working pages".
    c.report.ok = 76;
    c.report.schemaPages = 51;
    c.report.schemaTypes = {{"Article", 40}, {"BreadcrumbList", 38}, {"Product", 12}, {"FAQPage", 1}};
    PageRecord home;
    home.url = c.seed;
    home.extras = PageExtras{};
    std::string graph = R"({"@context":"https://schema.org","@graph":[)";
    // Eight articles give the block its expected length. Printed one member to a line, each
    // article takes 9 lines, its author object being 4 of them, and the wrapper takes 5: 8 * 9 + 5
    // = 77, the total in "The first 22 of 77 lines". The headline holds HTML tags, which have to
    // reach the page as literal text.
    for (int k = 0; k < 8; ++k)
        graph += std::string(k ? "," : "") + R"({"@type":"Article","headline":"</script><b>Guide )" + std::to_string(k) +
                 R"(</b>","author":{"@type":"Person","name":"Ada Green"},"wordCount":)" + std::to_string(900 + k) + "}";
    home.extras->schemaJSON = {graph + "]}", R"({"@type":"Organization"})"};
    c.home = home;
    c.strategy = test::sampleStrategy("site.test", 0, 80);
    if (competitor) {
        c.gapSite = test::sampleStrategy("rival.test", 1, 60);
        // Both strategies must be set by now, since both optionals are dereferenced. Without a
        // competitor, gapSite and gaps both stay empty, and that is what leaves the competitor
        // page out.
        c.gaps = ContentGaps::compare(*c.strategy, *c.gapSite);
    }
    // The figures agree with each other: 80 followed and 40 nofollow links make the 120, and so do
    // three domains of 40 links; three times 10 pages makes the 30.
    OutboundReport outbound;
    outbound.totalLinks = 120, outbound.linkingPages = 30;
    outbound.follow = 80, outbound.nofollow = 40, outbound.sponsored = 5, outbound.ugc = 3;
    outbound.checked = 90, outbound.broken = 2;
    for (const auto* host : {"youtube.com", "wikipedia.org", "rhs.org.uk"}) {
        OutboundReport::Domain domain;
        domain.host = host;
        domain.links = 40;
        domain.pages = 10;
        outbound.domains.push_back(domain);
    }
    c.outbound = outbound;
    return c;
}

// Page `number` of `file` as text, as a reader copies it.
std::string pageText(const std::filesystem::path& file, int number)
{
    // The same number as first and last page limits the output to that page, and the closing dash
    // sends it to standard output. Layout mode keeps text that stands side by side on one line.
    return run("pdftotext -layout -f " + std::to_string(number) + " -l " + std::to_string(number) + " " + quoted(file) + " -");
}

TEST(ReportContentPagesTest, DrawsTheDataStrategyAndOutboundPages)
{
    test::TempDir dir;
    const ReportShots shots;
    const auto pictures = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-content";
    std::filesystem::create_directories(pictures);
    for (const bool competitor : {true, false}) {
        const auto file = dir.file(competitor ? "rival.pdf" : "alone.pdf");
        auto content = fixture(competitor);
        PrintMeasure measure;
        ReportPlan plan(content, measure);
        // The measure is created before the plan that takes it and is attached to it afterwards,
        // still ahead of runAll. The anchor numbers are read after finish.
        measure.attach(plan, shots);
        plan.runAll();
        plan.finish();
        renderReport(content, shots, file);
        // Compared with an empty list, not just tested for emptiness, so that a failure prints the
        // entries.
        EXPECT_EQ(test::glyphsWithoutText(file), std::vector<std::string>{});

        // One row per anchor, with phrases that must all stand on the page where the plan puts
        // that anchor. A phrase found on another page does not count, so this also checks that
        // plan and file paginate alike.
        const struct {
            const char* anchor;
            std::vector<std::string> texts;
        } pages[] = {
            {"schema", {"51 of 76 working pages carry structured data, which tells search", "The types in use",
                        "BreadcrumbList", "On the start page", R"("@context": "https://schema.org",)",
                        R"("headline": "</script><b>Guide 0</b>",)", "The first 22 of 77 lines, one of 2 blocks on the page."}},
            {"topics", {"What the site publishes", "The largest topics", "words on a typical page"}},
            {"sections", {"Sections and page templates", "Page templates", "/guides/herbs/*", "/guides/compost/*"}},
            {"publishing", {"How often it publishes", "Month by month", "First published", "10 a month"}},
            {"funnel", {"The funnel", "Learning (ToFu)", "Comparing (MoFu)", "Buying (BoFu)", "Dead ends: 40"}},
            {"gaps", {"Competitor analysis", "Only on rival.test", "topics also on rival.test"}},
            {"outbound", {"120 links to 3 other websites, from 30 pages.", "How the links are marked", "sponsored",
                          "90 linked addresses checked, 2 broken links found.", "All 3 websites, most linked first"}},
        };
        for (const auto& page : pages) {
            const auto at = plan.numbers().find(page.anchor);
            if (!competitor && std::string(page.anchor) == "gaps") {
                // With no competitor the anchor itself must be missing; the loop then moves on, as
                // there is no page number to read.
                EXPECT_EQ(at, plan.numbers().end());
                continue;
            }
            // Stops the test here, because the iterator is dereferenced next.
            ASSERT_NE(at, plan.numbers().end()) << page.anchor;
            const auto text = pageText(file, at->second);
            for (const auto& expected : page.texts) EXPECT_NE(text.find(expected), std::string::npos) << page.anchor << ": " << expected;
            const auto name = std::string(page.anchor) + (competitor ? "" : "-alone");
            // With -singlefile the tool adds just the extension to the name, giving for example
            // schema.png and schema-alone.png, so the two rounds do not overwrite each other.
            run("pdftoppm -r 60 -png -singlefile -f " + std::to_string(at->second) + " -l " + std::to_string(at->second) + " " +
                quoted(file) + " " + quoted(pictures / name));
        }
        const auto funnel = pageText(file, plan.numbers().at("funnel"));
        // Checks both directions at once: the rival is named on the funnel page when there is one,
        // and must not appear when there is none.
        EXPECT_EQ(funnel.find("rival.test") != std::string::npos, competitor) << funnel;
    }
}

// The site as it reads when no page gives a date: the pages as they are, none of them dated, and
// a previous crawl a month before this one.
ReportContent undated()
{
    auto c = fixture(false);
    auto& s = *c.strategy;
    for (auto& page : s.pages)
        page.published.reset(), page.modified.reset();
    // The topic and site totals are stored figures that nothing here recomputes, so they are
    // cleared along with the page dates to keep the sample consistent.
    for (auto& topic : s.topics)
        topic.recent = 0, topic.dated = 0, topic.newest.reset();
    s.datedPages = 0;
    s.modifiedOnly = 0;
    // 31 days of 86400 seconds: from June 15 back to May 15, 2024, the date the locale test
    // expects.
    s.previousCrawl = test::sampleNow().addingSeconds(-31 * 86400.0);
    return c;
}

// Prints the report into `file`; answers the page number of every anchor.
std::map<std::string, int> printed(const ReportContent& content, const std::filesystem::path& file)
{
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    const ReportShots shots;
    measure.attach(plan, shots);
    plan.runAll();
    plan.finish();
    renderReport(content, shots, file);
    // Returned by value, as the plan ends with this function.
    return plan.numbers();
}

// With no dated page the month chart says so in place of empty axes, as the screen does.
TEST(ReportContentPagesTest, AnUndatedSitesMonthChartSaysWhyItIsEmpty)
{
    test::TempDir dir;
    const auto file = dir.file("undated.pdf");
    const auto page = printed(undated(), file).at("publishing");
    const auto text =
        run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + quoted(file) + " -");
    // The absent phrases below are ones the dated fixture does show on this page, for example "10
    // a month".
    for (const char* expected : {"Month by month", "No page here gives a publishing date.", "marked new."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The chart's peak and key are not drawn: there is nothing for them to measure.
    for (const char* absent : {"First published", "a month"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    run("pdftoppm -r 60 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
        quoted(file) + " " +
        quoted(std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-content" / "publishing-undated"));
}

// Every date of one report is written alike, in the locale the report is written in: the cover,
// the publishing page and the method page.
TEST(ReportContentPagesTest, EveryDateOfAReportIsWrittenAlike)
{
    const struct {
        const char* locale;
        const char* crawled;
        const char* previous;
    } cases[] = {{"en_US", "June 15, 2024", "Since the crawl of May 15, 2024"},
                 {"en_GB", "15 June 2024", "Since the crawl of 15 May 2024"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.locale);
        test::TempDir dir;
        const auto file = dir.file("dates.pdf");
        auto content = undated();
        // A fixed zone keeps the 12:00 expected on the method page independent of the machine's
        // own.
        content.dates = {k.locale, "UTC"};
        const auto numbers = printed(content, file);
        const auto text = [&](const char* anchor) {
            // A null anchor stands for the cover, page 1.
            const auto page = std::to_string(anchor ? numbers.at(anchor) : 1);
            auto read = run("pdftotext -f " + page + " -l " + page + " " + quoted(file) + " -");
            // A date may wrap in the middle; with line ends turned into spaces it is still found
            // as one phrase.
            std::replace(read.begin(), read.end(), '\n', ' ');
            return read;
        };
        EXPECT_NE(text(nullptr).find(k.crawled), std::string::npos) << text(nullptr);
        EXPECT_NE(text("publishing").find(k.previous), std::string::npos) << text("publishing");
        EXPECT_NE(text("method").find(std::string(k.crawled) + " 12:00"), std::string::npos) << text("method");
    }
}

// Nine topics only on the competitor and five only on the site fill the competitor page: its
// rows give way so that the closing note ends above the footer.
TEST(ReportContentPagesTest, TheCompetitorPageEndsAboveItsFooter)
{
    auto content = fixture(true);
    ASSERT_TRUE(content.gaps);
    for (auto* side : {&content.gaps->b, &content.gaps->a}) {
        // Runs on the list's size, so the topics already there count: a side that starts with 3
        // gets nine more, numbered 0 to 8.
        for (int k = 0; static_cast<int>(side->only.size()) < 12; ++k) {
            ContentGaps::TopicGap gap;
            gap.topic.name = "Long topic name number " + std::to_string(k);
            // The site is part of the key, so equal numbers on the two sides still make different
            // topics.
            gap.topic.key = "long topic " + std::to_string(k) + side->site;
            gap.topic.pages = {0, 1, 2};
            gap.topic.words = 1200;
            side->only.push_back(gap);
        }
    }
    QImage page(794, 1123, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the count below takes everything that is not
    // exactly white as ink.
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and read.
        QPainter painter(&page);
        GapsPage(content, *content.strategy, *content.gapSite, *content.gaps, DateStyle{"en_US", "UTC"})
            .paint(painter);
    }
    page.save(QString::fromStdString((std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-gaps-full.png").string()));
    int inkBelow = 0, noteInk = 0;
    // Rows 900 to 1055 are where the closing note may stand; rows from 1056 down are the footer's
    // and must stay white when this page is painted alone.
    for (int y = 900; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) == QColor(Qt::white)) continue;
            if (y >= 1056) ++inkBelow;
            else ++noteInk;
        }
    EXPECT_EQ(inkBelow, 0) << "the page runs on into its footer";
    // Keeps a blank or cut-off page from passing: ink must reach the rows just above the footer.
    EXPECT_GT(noteInk, 0);
}

} // namespace
} // namespace talvix
