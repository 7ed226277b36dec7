#include <gtest/gtest.h>

#include <map>

#include "PdfReadBack.h"
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "Support/EnglishLocale.h"
#include "Support/TempDir.h"
#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Report/ReportText.h"
#include "TalvixCore/Support/Cancellation.h"
#include "TalvixCore/Support/TalvixError.h"

namespace talvix {
namespace {

using Row = ReportList::Row;
using test::annotations;
using test::quoted;
using test::run;

ReportContent fixture()
{
    Studio::registerFonts();
    ReportContent c;
    c.seed = "https://site.test/";
    c.host = "site.test";
    c.numbers = test::englishLocale();
    c.started = Date::fromUnixSeconds(1798200000);
    c.elapsed = 75;
    c.settings = CrawlSettings{};
    c.report.htmlPages = 40;
    c.report.cleanPages = 30;
    c.report.warningPages = 6;
    c.report.criticalPages = 4;
    c.report.issues = 12;
    c.report.critical = 4;
    c.report.ratios = {{"Titles", 38, 40, "Pages with a title of their own."},
                       {"Descriptions", 0, 0, "Pages with a meta description."}};
    c.groups = {{"Broken internal link", "critical", "Links", 4},
                {"Missing description", "warning", "Content", 2},
                {"Image without dimensions", "info", "Images", 9}};
    ReportList links;
    links.title = "Where they are";
    links.rows = {Row{Row::Kind::heading, "/gone", "https://site.test/gone", "2 pages link here", 404, true},
                  Row{Row::Kind::item, "/a", "https://site.test/a", "“Read more”", std::nullopt, true},
                  Row{Row::Kind::item, "/b", "javascript:alert(1)", "“x”", std::nullopt, true}};
    c.lists["Broken internal link"] = links;
    ReportList pages;
    pages.title = "All 2 pages";
    pages.rows = {Row{Row::Kind::item, "/long", "https://site.test/" + std::string(8000, 'p'), "", std::nullopt, true},
                  Row{Row::Kind::item, "/c", "https://site.test/c", "", std::nullopt, true}};
    pages.rows[0].text = "/" + std::string(599, 'p') + "…";
    c.lists["Missing description"] = pages;
    c.graph = SiteGraph("https://site.test/");
    c.graph.add("https://site.test/", std::nullopt, false);
    for (int k = 0; k < 30; ++k)
        c.graph.add("https://site.test/s" + std::to_string(k % 3) + "/" + std::to_string(k), std::string_view("https://site.test/"), false);
    return c;
}

class ReportCanvasTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ReportShots shots;
};

TEST_F(ReportCanvasTest, WritesANavigableCheckedPdf)
{
    const auto file = dir.file("report.pdf");
    auto content = fixture();
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    measure.attach(plan, shots);
    plan.runAll();
    const auto pages = plan.finish();
    EXPECT_EQ(renderReport(content, shots, file), pages.size());

    EXPECT_NE(run("qpdf --check " + quoted(file)).find("No syntax or stream encoding errors"), std::string::npos);
    const auto info = run("pdfinfo " + quoted(file));
    EXPECT_NE(info.find("Title:           Technical SEO audit · site.test"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size())), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
    const auto cover = run("pdftotext -f 1 -l 1 " + quoted(file) + " -");
    EXPECT_NE(cover.find("site.test"), std::string::npos);
    EXPECT_NE(cover.find("Technical SEO audit"), std::string::npos);
    const auto fonts = test::fonts(file);
    EXPECT_GT(fonts.listed, 0);
    EXPECT_EQ(fonts.notEmbedded, std::vector<std::string>{});
    EXPECT_NE(fonts.table.find("Inter"), std::string::npos) << fonts.table;
    EXPECT_NE(fonts.table.find("JetBrains"), std::string::npos) << fonts.table;

    QPDF pdf;
    pdf.setAttemptRecovery(false);
    pdf.processFile(file.string().c_str());
    auto documentPages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(documentPages.size(), pages.size());

    // A destination atop every anchored page.
    std::map<std::string, QPDFObjectHandle> dests;
    auto names = pdf.getRoot().getKey("/Names").getKey("/Dests").getKey("/Names").getArrayAsVector();
    for (std::size_t k = 0; k + 1 < names.size(); k += 2) dests[names[k].getStringValue()] = names[k + 1];
    std::size_t anchored = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].anchor) continue;
        ++anchored;
        ASSERT_TRUE(dests.contains(*pages[i].anchor)) << *pages[i].anchor;
        auto dest = dests[*pages[i].anchor].getArrayAsVector();
        EXPECT_EQ(dest[0].getObjGen(), documentPages[i].getObjectHandle().getObjGen());
        EXPECT_EQ(dest[1].getName(), "/XYZ");
        EXPECT_EQ(dest[3].getNumericValue(), 842);
    }
    EXPECT_EQ(dests.size(), anchored);

    // The summary's contents jump exactly over their entries.
    const auto summary = annotations(documentPages[1]);
    ASSERT_EQ(summary.size(), plan.contents().size());
    for (std::size_t j = 0; j < summary.size(); ++j) {
        const auto expected = ReportCanvas::annotationRect(ReportPlan::contentsFrame(j, summary.size()));
        EXPECT_NEAR(summary[j].rect[0], expected.left, 1e-3);
        EXPECT_NEAR(summary[j].rect[1], expected.bottom, 1e-3);
        EXPECT_NEAR(summary[j].rect[2], expected.right, 1e-3);
        EXPECT_NEAR(summary[j].rect[3], expected.top, 1e-3);
        EXPECT_EQ(summary[j].dest, plan.contents()[j].anchor);
    }

    // Address rows link up to their note column; no javascript: link anywhere.
    const auto problem = plan.numbers().at("issue-Broken internal link") - 1;
    const auto links = annotations(documentPages[static_cast<std::size_t>(problem)]);
    const auto& rows = pages[static_cast<std::size_t>(problem)].rows;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].uri, "https://site.test/gone");
    EXPECT_EQ(links[1].uri, "https://site.test/a");
    EXPECT_NEAR(links[1].rect[2], *rows[1].noteX * 595 / 794, 1e-3);
    for (const auto& page : documentPages)
        for (const auto& a : annotations(page)) EXPECT_EQ(a.uri.find("javascript"), std::string::npos);

    // An 8,000-character address stays within its page and links whole.
    const auto second = static_cast<std::size_t>(plan.numbers().at("issue-Missing description") - 1);
    for (const auto& placed : pages[second].rows) EXPECT_LE(placed.frame.maxY(), 1052);
    EXPECT_EQ(annotations(documentPages[second])[0].uri, "https://site.test/" + std::string(8000, 'p'));

    // Bookmarks carry the plan's titles, problems under the last top-level entry.
    std::vector<std::string> titles;
    for (auto& top : QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines()) {
        titles.push_back(top.getTitle());
        for (auto& kid : top.getKids()) titles.push_back("  " + kid.getTitle());
    }
    std::vector<std::string> expected;
    for (const auto& page : pages)
        if (page.outline) expected.push_back((page.outline->level ? "  " : "") + page.outline->title);
    EXPECT_EQ(titles, expected);

    // Every page as a picture, for a person to look at.
    const auto shots = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report";
    std::filesystem::create_directories(shots);
    run("pdftoppm -r 60 -png " + quoted(file) + " " + quoted(shots / "page"));
}

TEST_F(ReportCanvasTest, OutlineNestsUnderTheLatestTopLevelEntry)
{
    const auto file = dir.file("outline.pdf");
    auto content = fixture();
    content.groups = {{"Image without dimensions", "info", "Images", 9}};
    content.report.htmlPages = 0;
    content.graph = SiteGraph("https://site.test/");
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    measure.attach(plan, shots);
    plan.runAll();
    auto pages = plan.finish();
    ASSERT_EQ(pages.size(), 5u);
    const int levels[] = {1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i].outline = ReportPage::Outline{"T" + std::to_string(i), levels[i]};
    ReportCanvas canvas(plan, pages, shots, file);
    for (std::size_t i = 0; i < pages.size(); ++i) canvas.draw(i);
    canvas.close();

    QPDF pdf;
    pdf.processFile(file.string().c_str());
    QPDFOutlineDocumentHelper outline(pdf);
    std::vector<std::pair<std::string, std::size_t>> shape;
    for (auto& top : outline.getTopLevelOutlines()) shape.emplace_back(top.getTitle(), top.getKids().size());
    EXPECT_EQ(shape, (std::vector<std::pair<std::string, std::size_t>>{{"T0", 0}, {"T1", 2}, {"T4", 0}}));
}

TEST_F(ReportCanvasTest, ProgressCountsPagesThenSaving)
{
    auto content = fixture();
    content.groups = {{"Image without dimensions", "info", "Images", 9}};
    content.lists.clear();
    content.report.htmlPages = 0;
    content.graph = SiteGraph("https://site.test/");
    std::vector<std::pair<double, std::string>> seen;
    const auto count = renderReport(content, shots, dir.file("five.pdf"), {},
                                    [&](double f, const std::string& m) { seen.emplace_back(f, m); });
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(seen, (std::vector<std::pair<double, std::string>>{
                        {0, "Page 1 of 5"},
                        {0.2, "Page 2 of 5"},
                        {0.4, "Page 3 of 5"},
                        {0.6, "Page 4 of 5"},
                        {0.8, "Page 5 of 5"},
                        {1, "Saving 5 pages…"}}));
}

TEST_F(ReportCanvasTest, AStopOrAFailedWriteKeepsTheOlderFile)
{
    const auto file = dir.write("report.pdf", "older");
    std::stop_source stop;
    int calls = 0;
    EXPECT_THROW(renderReport(fixture(), shots, file, stop.get_token(),
                              [&](double, const std::string&) {
                                  if (++calls == 3) stop.request_stop();
                              }),
                 Cancelled);
    EXPECT_EQ(test::readFile(file), "older");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_THROW(renderReport(fixture(), shots, dir.file("missing/report.pdf")), TalvixError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(ReportCanvasFooterTest, PageLine)
{
    auto c = fixture();
    const struct {
        bool whiteLabel;
        std::string name;
        std::size_t index, count;
        const char* line;
    } cases[] = {
        {false, "Agency", 9, 12, "site.test  ·  10 of 12"},
        {true, "   ", 9, 12, "site.test  ·  10 of 12"},
        {true, "  Agency ", 0, 1234, "Prepared by Agency  ·  site.test  ·  1 of 1,234"},
        {false, "", 1233, 1234, "site.test  ·  1,234 of 1,234"},
    };
    for (const auto& k : cases) {
        c.whiteLabel = k.whiteLabel;
        c.branding.name = k.name;
        EXPECT_EQ(ReportCanvas::pageLine(c, k.index, k.count).toStdString(), k.line);
    }
}

} // namespace
} // namespace talvix
