#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QTest>

#include <nlohmann/json.hpp>

#include "../Screens/Toolkit/ToolkitTesting.h"
#include "PdfReadBack.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/TempDir.h"
#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/Support/WindowTesting.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// A small site with something to report: a missing page, pages without descriptions, a
// redirect, and a start page with a social image and a favicon; `missing` more links from the
// start page to pages that are not there.
void buildSite(test::CrawlFixtureSite& site, int missing = 0)
{
    site.robots("User-agent: *\nAllow: /\n");
    std::vector<std::string> links{"/a", "/b", "/c", "/gone", "/moved"};
    for (int k = 0; k < missing; ++k) links.push_back("/gone-" + std::to_string(k));
    site.html("/", test::CrawlFixtureSite::page("Home of the fixture", links,
                                                "<meta property=\"og:image\" content=\"/social.png\">"
                                                "<link rel=\"icon\" href=\"/favicon.png\">"));
    for (const std::string path : {"/a", "/b", "/c"}) site.html(path, test::CrawlFixtureSite::page(path, {"/"}));
    site.html("/gone", "missing", 404);
    site.redirect("/moved", "/a");
    site.start();
}

// Every state of the run's card, in order.
struct CardLog {
    std::vector<std::pair<std::string, std::optional<double>>> steps;
};

class ReportExportTest : public test::WindowTest {
protected:
    void crawl(int missing = 0)
    {
        buildSite(site_, missing);
        model_->setUrlInput(site_.url("/"));
        model_->start();
        ASSERT_TRUE(test::waitUntil([&] { return model_->session() && model_->session()->state == CrawlState::completed &&
                                                 model_->report().has_value(); },
                                    60s));
        ASSERT_TRUE(test::waitUntil([&] { return model_->pendingWork() == 0; }, 20s));
    }
    // Saves the report through the sheet to `file`, the dialog answered by the test.
    void save(const std::filesystem::path& file)
    {
        sheet_ = std::make_unique<ExportSheet>(*model_, ExportFormat::pdf);
        test::showOffscreen(*sheet_);
        ASSERT_TRUE(test::waitUntil([&] { return sheet_->previewReady(); }));
        ASSERT_TRUE(sheet_->exportEnabled());
        test::ChooserInPlace chooser;
        chooser.chooser->answer = QString::fromStdString(file.string());
        QObject::connect(model_.get(), &CrawlModel::changed, sheet_.get(), [this](ModelField field) {
            if (field == ModelField::exportActivity && model_->exportActivity() && !model_->exportActivity()->saved)
                log_.steps.emplace_back(model_->exportActivity()->detail, model_->exportActivity()->fraction);
        });
        QTest::keyClick(sheet_.get(), Qt::Key_Return);
        ASSERT_EQ(chooser.chooser->asked.size(), 1u);
        EXPECT_EQ(chooser.chooser->asked[0].section(" | ", 1), "PDF document (*.pdf)");
    }
    void TearDown() override
    {
        sheet_.reset();
        test::WindowTest::TearDown();
    }
    static std::size_t entries(const std::filesystem::path& folder)
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    test::CrawlFixtureSite site_;
    std::unique_ptr<ExportSheet> sheet_;
    CardLog log_;
};

TEST_F(ReportExportTest, TheSheetWritesACheckedNavigableReportOfTheCrawledSite)
{
    crawl();
    test::TempDir folder;
    const auto file = folder.path() / "fixture-report.pdf";
    save(file);
    ASSERT_TRUE(test::waitUntil([&] { return model_->exportActivity() && model_->exportActivity()->saved; }, 120s))
        << model_->error().value_or("");
    EXPECT_EQ(model_->exportActivity()->title, "Exported");
    EXPECT_EQ(entries(folder.path()), 1u) << "no temporary file left";

    // The plan of the same content, for what the file must hold.
    const auto request = reportRequest(*model_, sheet_->choices());
    ASSERT_TRUE(request);
    // The report groups thousands as the window does, whatever the C library knows of its language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(groupedNumber(1669, reportRequest(*model_, sheet_->choices())->numbers), "1,669");
    QLocale::setDefault(QLocale::system());
    ReportShots shots;
    PrintMeasure measure;
    ReportPlan plan(gatherReportContent(*model_->store(), *request), measure);
    measure.attach(plan, shots);
    plan.runAll();
    const auto pages = plan.finish();
    const auto n = pages.size();

    EXPECT_NE(test::run("qpdf --check " + test::quoted(file)).find("No syntax or stream encoding errors"), std::string::npos);
    const auto info = test::run("pdfinfo " + test::quoted(file));
    EXPECT_NE(info.find("Pages:           " + std::to_string(n) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Technical SEO audit \u00B7 " + model_->host()), std::string::npos) << info;
    const auto cover = test::run("pdftotext -f 1 -l 1 " + test::quoted(file) + " -");
    EXPECT_NE(cover.find(model_->host()), std::string::npos) << cover;
    EXPECT_NE(cover.find("Technical SEO audit"), std::string::npos) << cover;
    const auto fonts = test::fonts(file);
    EXPECT_GT(fonts.listed, 0);
    EXPECT_EQ(fonts.notEmbedded, std::vector<std::string>{}) << fonts.table;

    // The bookmarks are the plan's titles, problems nested under their entry.
    const auto json = nlohmann::json::parse(test::run("qpdf --json --json-key=outlines " + test::quoted(file)));
    std::vector<std::string> outline;
    for (const auto& top : json.at("outlines")) {
        outline.push_back(top.at("title").get<std::string>());
        for (const auto& kid : top.at("kids")) outline.push_back("  " + kid.at("title").get<std::string>());
    }
    std::vector<std::string> planned;
    for (const auto& page : pages) {
        if (page.outlineGroup) planned.push_back(page.outlineGroup->title);
        if (page.outline) planned.push_back((page.outline->level ? "  " : "") + page.outline->title);
    }
    EXPECT_EQ(outline, planned);
    EXPECT_GT(planned.size(), 3u);

    // The card: collecting, laying out, each page at its share, then saving at 1.
    decltype(log_.steps) expected{{"fixture-report.pdf", std::nullopt},
                                  {"Collecting findings\u2026", std::nullopt},
                                  {"Laying out the pages\u2026", std::nullopt}};
    for (std::size_t i = 0; i < n; ++i)
        expected.emplace_back("Page " + std::to_string(i + 1) + " of " + std::to_string(n),
                              static_cast<double>(i) / static_cast<double>(n));
    expected.emplace_back("Saving " + std::to_string(n) + " pages\u2026", 1.0);
    // The first state is the card's start, seen before the connection when the run is quick.
    if (!log_.steps.empty() && log_.steps.front().first != "fixture-report.pdf") expected.erase(expected.begin());
    EXPECT_EQ(log_.steps, expected);

    // Every page as a picture, for a person to look at.
    const auto pictures = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-export";
    std::filesystem::create_directories(pictures);
    test::run("pdftoppm -r 50 -png " + test::quoted(file) + " " + test::quoted(pictures / "page"));
}

// The sheet promises the page count the file then has, for the short report and the full one;
// the client's logo set in the project stands on the cover.
TEST_F(ReportExportTest, TheSheetCountsThePrintedPagesAndTheCoverCarriesTheClientsLogo)
{
    crawl(80);
    ProjectInfo project(ProjectInfo::key(model_->session()->seed));
    project.clientName = "Caf\u00E9 Z\u00FCrich & S\u00F6hne GmbH";
    QImage logo(173, 61, QImage::Format_RGB32);
    logo.fill(QColor(20, 120, 90));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
    project.logoPNG = png.toStdString();
    model_->saveProject(project);

    test::TempDir folder;
    std::map<bool, int> printed;
    for (const bool everyPage : {false, true}) {
        SCOPED_TRACE(everyPage ? "full" : "short");
        ExportSheet sheet(*model_, ExportFormat::pdf);
        test::showOffscreen(sheet);
        sheet.choose(ExportOptionField::everyPage, everyPage ? "true" : "false");
        ASSERT_TRUE(test::waitUntil([&] { return sheet.previewTitle().contains("about"); }, 120s))
            << sheet.previewTitle().toStdString();
        const auto promised = sheet.previewTitle().section(' ', 3, 3).toInt();
        const auto request = reportRequest(*model_, sheet.choices());
        ASSERT_TRUE(request);
        const auto file = folder.path() / (everyPage ? "full.pdf" : "short.pdf");
        renderReport(gatherReportContent(*model_->store(), *request), ReportShots{}, file);
        const auto info = test::run("pdfinfo " + test::quoted(file));
        EXPECT_NE(info.find("Pages:           " + std::to_string(promised) + "\n"), std::string::npos)
            << sheet.previewTitle().toStdString() << "\n" << info;
        printed[everyPage] = promised;

        // The cover holds the mascot and the logo, at the logo's own size.
        const auto images = test::run("pdfimages -list -f 1 -l 1 " + test::quoted(file));
        EXPECT_NE(images.find("   173    61 "), std::string::npos) << images;
        const auto cover = test::run("pdftotext -f 1 -l 1 " + test::quoted(file) + " -");
        EXPECT_NE(cover.find("Prepared for"), std::string::npos) << cover;
        const auto pictures = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-export";
        std::filesystem::create_directories(pictures);
        if (!everyPage) test::run("pdftoppm -r 60 -png -singlefile -f 1 -l 1 " + test::quoted(file) + " " +
                                  test::quoted(pictures / "cover-with-client-logo"));
    }
    EXPECT_LT(printed[false], printed[true]) << "the short report lists 25 of the 81 missing pages";
}

TEST_F(ReportExportTest, AFailedWriteOrAQuitMidReportKeepsTheOlderFile)
{
    crawl();
    test::TempDir folder;

    // A folder that is not there, or a folder in the destination's place: the sheet stays open
    // with the reason, nothing runs and nothing is made.
    const auto taken = folder.path() / "taken.pdf";
    std::filesystem::create_directories(taken / "inside");
    for (const auto& place : {folder.path() / "missing" / "report.pdf", taken}) {
        save(place);
        EXPECT_NE(sheet_->saveError().toStdString().find(place.filename().string()), std::string::npos)
            << sheet_->saveError().toStdString();
        EXPECT_EQ(model_->exportActivity(), std::nullopt);
        EXPECT_EQ(model_->error(), std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inside"));
    EXPECT_EQ(entries(folder.path()), 1u) << "no temporary file left";

    // Quitting while the start page is photographed: the older file stays and nothing is left
    // beside it. (A stop between drawn pages is the canvas's own test.)
    const auto file = folder.write("report.pdf", "older");
    save(file);
    ASSERT_TRUE(test::waitUntil(
        [&] { return model_->exportActivity() && model_->exportActivity()->detail == "Collecting findings\u2026"; },
        120s));
    sheet_.reset();
    model_.reset();
    EXPECT_EQ(test::readFile(file), "older");
    EXPECT_EQ(entries(folder.path()), 2u) << "no temporary file left";
}

// The export sheet gathers and draws on the run's thread while the window keeps using the same
// store and faces: every screen of the crawl is shown and painted meanwhile, and every report
// comes out whole.
TEST_F(ReportExportTest, ReportsGatheredAndDrawnBesideTheWindowComeOutWhole)
{
    crawl();
    root_ = std::make_unique<StudioRoot>(*model_);
    root_->resize(1200, 800);
    test::showOffscreen(*root_);
    ExportChoices choices;
    choices.everyPage = true;
    choices.strategy = true;
    const auto request = reportRequest(*model_, choices);
    ASSERT_TRUE(request);
    test::TempDir folder;
    constexpr int rounds = 4;
    std::atomic<bool> done = false;
    std::vector<std::size_t> pages;
    std::thread run([&] {
        for (int k = 0; k < rounds; ++k) {
            auto content = gatherReportContent(*model_->store(), *request);
            pages.push_back(renderReport(std::move(content), ReportShots{}, folder.path() / ("r" + std::to_string(k) + ".pdf")));
        }
        done = true;
    });
    for (int turn = 0; !done; ++turn) {
        model_->setRoute(Route(static_cast<Route::Screen>(turn % static_cast<int>(Route::Screen::inspector))));
        QCoreApplication::processEvents();
        (void)root_->grab();
    }
    run.join();
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(rounds));
    for (int k = 0; k < rounds; ++k) {
        EXPECT_EQ(pages[static_cast<std::size_t>(k)], pages.front());
        const auto file = folder.path() / ("r" + std::to_string(k) + ".pdf");
        EXPECT_NE(test::run("qpdf --check " + test::quoted(file)).find("No syntax or stream encoding errors"), std::string::npos);
    }
}

} // namespace
} // namespace talvix
