#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Overview/OverviewTesting.h"
#include "TalvixApp/Screens/Support/LogoWellTesting.h"
#include "Support/ImageFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/Support/ManualClock.h"
#include "TalvixApp/Screens/Common/ExportProgressCard.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Export/ExportOptionsPanel.h"
#include "TalvixApp/Screens/Export/FormatCard.h"
#include "TalvixApp/Screens/Export/PreviewBox.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Shell/WindowPresentations.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixApp/Screens/Toolkit/ToolkitTesting.h"

namespace talvix {
namespace {

using Crawls = test::OverviewCrawls;

// What the export of each format writes for the shop crawl, kept beside the tests. Run with
// TALVIX_WRITE_GOLDEN=1 to write them afresh after a deliberate change.
std::string golden(const std::string& name, const std::string& written)
{
    const auto path = std::filesystem::path(TALVIX_TEST_DATA_DIR) / "ExportSheet" / name;
    if (std::getenv("TALVIX_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << written;
    return test::readFile(path);
}

class ExportSheetTest : public test::OverviewTest {
protected:
    // The sheet over the opened shop crawl, its first preview in.
    ExportSheet& sheet(ExportFormat initial, std::optional<PageQuery> query = std::nullopt, QString description = {})
    {
        if (!shell_) openShop();
        sheet_ = std::make_unique<ExportSheet>(model(), initial, std::move(query), std::move(description));
        sheet_->resize(sheet_->sizeHint());
        test::showOffscreen(*sheet_);
        settle();
        return *sheet_;
    }
    // The shop crawl opened, on a clock the test steps.
    void openShop()
    {
        shell_ = std::make_unique<test::ShellModel>([](CrawlStore& store) { Crawls::seed(store); }, false,
                                                    SpeedLoaderFactory{}, clock_);
        for (const auto& session : model().sessions())
            if (session.id == Crawls::shop) model().open(session);
        ASSERT_TRUE(test::waitUntil([&] { return model().report().has_value(); }));
        shell_->settle();
    }
    void settle()
    {
        EXPECT_TRUE(test::waitUntil([&] { return sheet_->previewReady() || !model().store(); }));
        shell_->settle();
    }
    void TearDown() override
    {
        sheet_.reset();
        test::OverviewTest::TearDown();
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    std::shared_ptr<test::ManualClock> clock_ = std::make_shared<test::ManualClock>();
    std::unique_ptr<ExportSheet> sheet_;
};

TEST_F(ExportSheetTest, OpensOnTheFormatItIsGiven)
{
    struct Case {
        ExportFormat initial;
        ExportFormat shown;
        bool copy;
        double boxHeight;
        QString title;
    } cases[] = {
        {ExportFormat::issues, ExportFormat::issues, false, 130, "Preview \u00B7 19 rows"},
        {ExportFormat::fixes, ExportFormat::fixes, true, 178, {}},
        {ExportFormat::pages, ExportFormat::pages, false, 130, "Preview \u00B7 21 rows"},
        {ExportFormat::html, ExportFormat::html, false, 130, "One self-contained file, no external requests"},
        {ExportFormat::pdf, ExportFormat::pdf, false, 130, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.initial));
        auto& shown = sheet(c.initial);
        EXPECT_EQ(shown.choices().format, c.shown);
        for (const auto format : allCases<ExportFormat>()) EXPECT_EQ(shown.card(format)->selected(), format == c.shown);
        EXPECT_EQ(shown.copyButton()->isVisibleTo(&shown), c.copy);
        EXPECT_EQ(shown.previewBox()->height(), c.boxHeight);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(shown.previewTitle(), c.title);
        }
        EXPECT_TRUE(shown.exportEnabled());
    }
    // The report's card is chosen like any other.
    auto& shown = sheet(ExportFormat::issues);
    FormatCard* report = shown.card(ExportFormat::pdf);
    EXPECT_TRUE(report->isEnabled());
    EXPECT_EQ(report->focusPolicy(), Qt::StrongFocus);
    click(report);
    EXPECT_EQ(shown.choices().format, ExportFormat::pdf);
}

TEST_F(ExportSheetTest, TheReportsRowsPreviewAndEstimate)
{
    auto& shown = sheet(ExportFormat::pdf);
    const auto lines = shown.previewText().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Technical SEO audit \u00B7 shop.example");
    EXPECT_TRUE(lines[1].startsWith("Site health ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[4].endsWith(" \u00B7 How the crawl was run"));
    EXPECT_TRUE(shown.fileName().startsWith("shop.example-report-"));
    EXPECT_TRUE(shown.fileName().endsWith(".pdf"));
    const QString every = shown.previewTitle();
    EXPECT_TRUE(every.startsWith("A4 \u00B7 about ") && every.endsWith(" pages")) << every.toStdString();

    // The blog is the one other website: the picker offers it after "None".
    auto* picker = qobject_cast<QComboBox*>(shown.options()->control(ExportOptionField::compareWith));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isEnabled());
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(0), "None");
    EXPECT_EQ(picker->itemText(1), "blog.example");
    const int before = shown.refreshes();
    picker->activated(1);
    EXPECT_EQ(shown.choices().compareWith, Crawls::blog);
    EXPECT_EQ(shown.refreshes(), before + 1); // the competitor's page counts among the report's
    ASSERT_TRUE(shown.options()->brandingEditor());

    // Strategy off hides the competitor and keeps it; the logo off hides the branding.
    shown.choose(ExportOptionField::strategy, "false");
    EXPECT_FALSE(shown.options()->control(ExportOptionField::compareWith));
    EXPECT_EQ(shown.choices().compareWith, Crawls::blog);
    shown.choose(ExportOptionField::whiteLabel, "false");
    settle();
    EXPECT_FALSE(shown.options()->brandingEditor());

    // The short report has no more pages than the full one. Every choice above asked again.
    shown.choose(ExportOptionField::everyPage, "false");
    settle();
    EXPECT_LE(shown.previewTitle().mid(10).toInt(), every.mid(10).toInt());
    EXPECT_EQ(shown.refreshes(), before + 4);
}

TEST_F(ExportSheetTest, TheReportWaitsForItsCrawlsReport)
{
    shell_ = std::make_unique<test::ShellModel>([](CrawlStore& store) { Crawls::seed(store); }, false,
                                                SpeedLoaderFactory{}, clock_);
    ExportSheet shown(model(), ExportFormat::pdf);
    EXPECT_FALSE(shown.exportEnabled());
    test::ChooserInPlace chooser;
    chooser.chooser->answer = QString::fromStdString((test::TempDir().path() / "x.pdf").string());
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_TRUE(chooser.chooser->asked.empty());
    EXPECT_FALSE(shown.exportButton()->isEnabled());
    const int before = shown.refreshes();
    // The report arrives while the sheet is open: "Export…" follows it, the preview stays.
    for (const auto& session : model().sessions())
        if (session.id == Crawls::shop) model().open(session);
    ASSERT_TRUE(test::waitUntil([&] { return model().report().has_value(); }));
    EXPECT_TRUE(shown.exportButton()->isEnabled());
    EXPECT_EQ(shown.refreshes(), before);
    shell_->settle();

    // A run without a report fails with its reason, not "Exported", and writes nothing.
    test::TempDir folder;
    const auto file = folder.path() / "report.pdf";
    auto job = reportJob(model().store(), std::nullopt, file);
    model().runExport(job.title, file.string(), std::move(job.work));
    ASSERT_TRUE(test::waitUntil([&] { return model().error().has_value(); }));
    EXPECT_EQ(*model().error(), "This crawl has no report yet.");
    EXPECT_EQ(model().exportActivity(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ExportSheetTest, PreviewsFollowTheKeyOnly)
{
    auto& shown = sheet(ExportFormat::issues);
    EXPECT_EQ(shown.previewText().split(u'\n').first(),
              "\"Severity\",\"Check\",\"Category\",\"URL\",\"Explanation\",\"Evidence\",\"Fix\"");
    EXPECT_FALSE(shown.previewText().contains(u'\r'));
    const int before = shown.refreshes();
    const QString proposed = shown.fileName();
    EXPECT_TRUE(proposed.startsWith("shop.example-issues-")) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(".csv"));

    // Typing a name or choosing what the preview does not show asks for nothing.
    shown.fileField()->edit()->setText("mine.csv");
    shown.fileField()->setText("mine.csv");
    EXPECT_EQ(shown.refreshes(), before);

    // "Critical only" is in the key: a new preview, the default name back, notices disabled.
    auto* severity = qobject_cast<Segmented*>(shown.options()->control(ExportOptionField::criticalOnly));
    ASSERT_TRUE(severity);
    auto* notices = qobject_cast<QAbstractButton*>(shown.options()->control(ExportOptionField::includeNotices));
    ASSERT_TRUE(notices);
    click(notices);
    settle();
    EXPECT_TRUE(shown.choices().includeNotices);
    EXPECT_EQ(shown.previewTitle(), "Preview \u00B7 42 rows");
    shown.choose(ExportOptionField::criticalOnly, "true");
    settle();
    EXPECT_EQ(shown.refreshes(), before + 2);
    EXPECT_EQ(shown.fileName(), proposed);
    EXPECT_EQ(shown.previewTitle(), "Preview \u00B7 2 rows");
    notices = qobject_cast<QAbstractButton*>(shown.options()->control(ExportOptionField::includeNotices));
    EXPECT_FALSE(notices->isEnabled());
    EXPECT_TRUE(shown.choices().includeNotices); // kept for when critical-only is off again
    severity = qobject_cast<Segmented*>(shown.options()->control(ExportOptionField::criticalOnly));
    EXPECT_EQ(severity->selection(), QVariant(QStringLiteral("true")));
}

TEST_F(ExportSheetTest, ThePagesViewAndItsName)
{
    PageQuery query;
    query.status = "broken";
    auto& shown = sheet(ExportFormat::pages, query, "broken pages");
    const auto rows = shown.options()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].help, "Only what Pages is showing: broken pages, in the same order.");
    EXPECT_TRUE(shown.fileName().contains("-pages-filtered-"));
    shown.choose(ExportOptionField::useView, "false");
    settle();
    EXPECT_EQ(shown.options()->rows().size(), 3u);
    EXPECT_TRUE(shown.fileName().contains("-pages-")) << shown.fileName().toStdString();
    shown.choose(ExportOptionField::rows, "files");
    settle();
    EXPECT_TRUE(shown.fileName().contains("-files-"));
}

TEST_F(ExportSheetTest, CopyIsForTheFixListAndStaysCopiedForAMoment)
{
    auto& shown = sheet(ExportFormat::fixes);
    EXPECT_TRUE(shown.previewTitle().startsWith("Preview \u00B7 ")) << shown.previewTitle().toStdString();
    EXPECT_TRUE(shown.previewTitle().endsWith(" tokens"));
    EXPECT_LE(shown.previewText().count(u'\n'), 39);
    click(shown.copyButton());
    EXPECT_TRUE(shown.copied());
    EXPECT_EQ(shown.copyButton()->face().title, "Copied");
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(shown.previewText().left(40)));
    EXPECT_GT(copied.size(), shown.previewText().size() - 1);
    // The estimate counts a hundred tokens for every 400 bytes of the list, grouped as the window groups.
    const auto bytes = copied.toUtf8().size();
    const QString tokens = QLocale().toString(bytes < 400 ? 100 : bytes / 400 * 100);
    EXPECT_TRUE(shown.previewTitle().endsWith(" \u00B7 roughly " + tokens + " tokens"))
        << shown.previewTitle().toStdString();
    EXPECT_TRUE(tokens.contains(u',')) << "a list long enough to group its estimate";
    clock_->advance(1.0);
    click(shown.copyButton());
    clock_->advance(0.7); // the first copy's 1.6 s are over
    QApplication::processEvents();
    EXPECT_FALSE(shown.copied());
    EXPECT_EQ(shown.copyButton()->face().title, "Copy");
    shown.choose(ExportFormat::pages);
    EXPECT_FALSE(shown.copyButton()->isVisibleTo(&shown));
}

TEST_F(ExportSheetTest, AnEmptyFixListCanNeitherBeCopiedNorExported)
{
    auto& shown = sheet(ExportFormat::pages);
    // A fix list still being written is empty.
    shown.choose(ExportFormat::fixes);
    EXPECT_EQ(shown.previewTitle(), "Writing the list\u2026");
    EXPECT_FALSE(shown.exportEnabled());
    test::ChooserInPlace chooser;
    chooser.chooser->answer = QString::fromStdString((test::TempDir().path() / "x.md").string());
    shown.save();
    EXPECT_TRUE(chooser.chooser->asked.empty());
    settle();
    EXPECT_TRUE(shown.exportEnabled());
}

TEST_F(ExportSheetTest, SavingWritesEachFormatThroughTheRunner)
{
    test::TempDir folder;
    struct Case {
        ExportFormat format;
        std::string golden;
        std::string title;
        QString filter;
    } cases[] = {
        {ExportFormat::pages, "shop-pages.csv", "Exporting CSV", "CSV (*.csv)"},
        {ExportFormat::issues, "shop-issues.csv", "Exporting CSV", "CSV (*.csv)"},
        {ExportFormat::html, "shop-audit.html", "Exporting HTML report", "HTML page (*.html)"},
        {ExportFormat::fixes, "shop-fix-list.md", "Writing the AI fix list", "Markdown (*.md)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        auto& shown = sheet(c.format);
        bool closed = false;
        // Closed, the sheet goes with its dialog.
        QObject::connect(&shown, &ExportSheet::finished, [&](bool saved) {
            closed = saved;
            sheet_.release()->deleteLater();
        });
        test::ChooserInPlace chooser;
        // A name without its suffix is proposed with it.
        shown.fileField()->setText("shop");
        const auto path = folder.path() / c.golden;
        chooser.chooser->answer = QString::fromStdString(path.string());
        QTest::keyClick(&shown, Qt::Key_Return);
        ASSERT_EQ(chooser.chooser->asked.size(), 1u);
        EXPECT_TRUE(chooser.chooser->asked[0].endsWith(
            "/shop" + QString::fromStdString(c.golden.substr(c.golden.rfind('.'))) + " | " + c.filter))
            << chooser.chooser->asked[0].toStdString();
        EXPECT_TRUE(closed);
        ASSERT_TRUE(model().exportActivity());
        EXPECT_EQ(model().exportActivity()->title, c.title);
        ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
        const auto written = test::readFile(path);
        EXPECT_EQ(written, golden(c.golden, written));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(&c - cases + 1))
            << "no temporary file left";
    }
}

// A logo still being read in the branding editor is stored once it is in, whatever the sheet does
// meanwhile: its rows laid again keep the same editor, the branding row hidden keeps it waiting out
// of sight, and Export waits for it ("Exporting…") before the sheet closes and the report runs.
TEST_F(ExportSheetTest, ALogoBeingReadIsStoredWhateverTheSheetDoesMeanwhile)
{
    test::TempDir folder;
    const QByteArray picture = QByteArray::fromStdString(test::pngPicture(800, 400, false));
    enum class Then { layRowsAgain, hideBranding, exportReport };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {"the rows laid again", Then::layRowsAgain},
        {"the branding row hidden", Then::hideBranding},
        {"Export", Then::exportReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!shell_) openShop();
        BrandingPreference::store(model().defaults(), {"Acme", "", "", std::nullopt});
        auto& shown = sheet(ExportFormat::pdf);
        BrandingEditor* editor = shown.options()->brandingEditor();
        ASSERT_TRUE(editor);
        test::HeldConversions held;
        editor->logoWell()->setConversion(held.conversion());
        editor->logoWell()->take(picture);
        bool closed = false;
        // Closed, the sheet goes with its dialog.
        QObject::connect(&shown, &ExportSheet::finished, [&](bool saved) {
            closed = saved;
            sheet_.release()->deleteLater();
        });
        test::ChooserInPlace chooser;
        const auto report = folder.path() / (std::string(c.name) + ".pdf");
        chooser.chooser->answer = QString::fromStdString(report.string());
        switch (c.then) {
        case Then::layRowsAgain:
            shown.choose(ExportOptionField::strategy, "false");
            settle();
            EXPECT_EQ(shown.options()->brandingEditor(), editor);
            break;
        case Then::hideBranding:
            shown.choose(ExportOptionField::whiteLabel, "false");
            settle();
            EXPECT_FALSE(shown.options()->brandingEditor());
            break;
        case Then::exportReport:
            QTest::keyClick(&shown, Qt::Key_Return);
            EXPECT_FALSE(closed);
            if (!closed) {
                EXPECT_EQ(shown.exportButton()->face().title, "Exporting\u2026");
            }
            break;
        }
        // What the rows or the sheet left behind goes, as the window's event loop has it go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        held.finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto stored = BrandingPreference::current(model().defaults());
        EXPECT_EQ(stored.name, "Acme");
        ASSERT_TRUE(stored.logoPNG);
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*stored.logoPNG)).size(), QSize(512, 256));
        EXPECT_EQ(closed, c.then == Then::exportReport);
        if (!closed) continue;
        ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
        EXPECT_GT(std::filesystem::file_size(report), 0u);
        shell_->settle();
    }
}

// Back from the file chooser the focus is on the branding's "Choose Image…": Space there
// pressed it, and Return is the sheet's Export, which asks where to save and waits for the
// picture, not a second chooser for a picture.
TEST_F(ExportSheetTest, ReturnAfterChoosingALogoExports)
{
    test::TempDir folder;
    auto& shown = sheet(ExportFormat::pdf);
    BrandingEditor* editor = shown.options()->brandingEditor();
    ASSERT_TRUE(editor);
    test::HeldConversions held;
    editor->logoWell()->setConversion(held.conversion());
    bool closed = false;
    QObject::connect(&shown, &ExportSheet::finished, [&](bool saved) { closed = saved; });
    test::ChooserInPlace chooser;
    chooser.chooser->answer = QString::fromStdString(folder.write("logo.png", test::pngPicture(800, 400, false)).string());
    StudioButton* choose = editor->logoWell()->chooseButton();
    choose->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(choose, Qt::Key_Space);
    chooser.chooser->answer = QString::fromStdString((folder.path() / "report.pdf").string());
    QTest::keyClick(choose, Qt::Key_Return);
    ASSERT_EQ(chooser.chooser->asked.size(), 2u);
    EXPECT_TRUE(chooser.chooser->asked[0].startsWith("open "));
    EXPECT_TRUE(chooser.chooser->asked[1].startsWith("save "));
    EXPECT_EQ(shown.exportButton()->face().title, "Exporting\u2026");
    held.finish();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(BrandingPreference::current(model().defaults()).logoPNG.has_value());
    ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
    shell_->settle();
}

TEST_F(ExportSheetTest, ACancelledDialogKeepsTheSheet)
{
    auto& shown = sheet(ExportFormat::issues);
    shown.choose(ExportOptionField::criticalOnly, "true");
    settle();
    shown.fileField()->setText("mine.csv");
    bool finished = false;
    QObject::connect(&shown, &ExportSheet::finished, [&] { finished = true; });
    test::ChooserInPlace chooser; // answers none
    click(shown.exportButton());
    EXPECT_EQ(chooser.chooser->asked.size(), 1u);
    EXPECT_FALSE(finished);
    EXPECT_EQ(shown.fileName(), "mine.csv");
    EXPECT_TRUE(shown.choices().criticalOnly);
    EXPECT_EQ(model().exportActivity(), std::nullopt);
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_TRUE(finished);
}

// On a 1366 × 768 screen every format's sheet fits with its buttons in sight: options that
// would push them off scroll instead, and formats with few options keep their natural height.
TEST_F(ExportSheetTest, TheSheetFitsASmallScreenWithItsButtonsInSight)
{
    auto& shown = sheet(ExportFormat::pdf);
    const int natural = shown.sizeHint().height();
    shown.fitTo(QSize(1366, 768));
    for (const auto format :
         {ExportFormat::pdf, ExportFormat::fixes, ExportFormat::pages, ExportFormat::issues, ExportFormat::html}) {
        SCOPED_TRACE(toString(format));
        shown.choose(format);
        settle();
        shown.resize(shown.sizeHint());
        QCoreApplication::processEvents();
        EXPECT_LE(shown.height() + 64, 768);
        for (QWidget* button : std::initializer_list<QWidget*>{shown.exportButton(), shown.cancelButton()}) {
            const QRect at(button->mapTo(&shown, QPoint(0, 0)), button->size());
            EXPECT_TRUE(shown.rect().contains(at)) << at.y() << " in " << shown.height();
        }
    }
    // The report's options are the long ones: on this screen they scroll.
    shown.choose(ExportFormat::pdf);
    settle();
    shown.resize(shown.sizeHint());
    QCoreApplication::processEvents();
    EXPECT_GT(natural + 64, 768) << "the report's sheet is taller than the screen without scrolling";
    EXPECT_GT(shown.optionsScroll()->verticalScrollBar()->maximum(), 0);
    test::captureBothAppearances(shown, "export-sheet-pdf-1366x768");
    // The issues options fit whole, once the band has taken their height (its layout settles
    // over a few turns of the event loop).
    shown.choose(ExportFormat::issues);
    settle();
    EXPECT_TRUE(test::waitUntil([&] {
        shown.resize(shown.sizeHint());
        return shown.optionsScroll()->verticalScrollBar()->maximum() == 0;
    })) << shown.optionsScroll()->verticalScrollBar()->maximum();
}

// The pages' Columns row explains itself over two lines: the band is as tall as both, so neither
// is cut and nothing needs scrolling.
TEST_F(ExportSheetTest, AnOptionsDescriptionOnTwoLinesShowsWhole)
{
    auto& shown = sheet(ExportFormat::pages);
    EXPECT_TRUE(test::waitUntil([&] {
        shown.resize(shown.sizeHint());
        return shown.optionsScroll()->verticalScrollBar()->maximum() == 0;
    })) << shown.optionsScroll()->verticalScrollBar()->maximum();
    bool twoLines = false;
    for (const StyledText* text : shown.options()->findChildren<StyledText*>()) {
        if (!text->text().startsWith("All adds content type")) continue;
        twoLines = true;
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GT(text->heightForWidth(text->width()), text->heightForWidth(4000)) << "the text fits one line";
    }
    EXPECT_TRUE(twoLines);
}

// Over the smallest window, on a screen taller than it, the report's sheet with the branding
// shown stays within the window, opened on it or grown into it from the pages' sheet: its options
// scroll, and the file's name and Export stay over the window.
TEST_F(ExportSheetTest, TheReportsSheetFitsTheSmallestWindowWithItsButtonsInSight)
{
    openShop();
    BrandingPreference::store(model().defaults(), {"Acme Digital", "acme.example", "hello@acme.example", std::nullopt});
    QWidget window;
    window.resize(1120, 720);
    test::showOffscreen(window);
    ASSERT_GT(window.screen()->availableGeometry().height(), 720 + 64) << "a screen taller than the window";
    for (const ExportFormat opened : {ExportFormat::pdf, ExportFormat::pages}) {
        SCOPED_TRACE(toString(opened));
        std::unique_ptr<QDialog> dialog(ExportSheet::makeDialog(&window, model(), opened));
        auto* shown = dialog->findChild<ExportSheet*>();
        ASSERT_TRUE(shown);
        dialog->show();
        EXPECT_TRUE(test::waitUntil([&] { return shown->previewReady(); }));
        shown->choose(ExportFormat::pdf);
        EXPECT_TRUE(test::waitUntil([&] { return shown->previewReady(); }));
        shell_->settle();
        ASSERT_TRUE(shown->options()->brandingEditor());
        const QRect frame = dialog->frameGeometry();
        EXPECT_TRUE(window.frameGeometry().contains(frame)) << frame.top() << "–" << frame.bottom();
        EXPECT_GT(shown->optionsScroll()->verticalScrollBar()->maximum(), 0) << "the options scroll";
        for (QWidget* control : std::initializer_list<QWidget*>{shown->fileField(), shown->exportButton()}) {
            const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.frameGeometry().contains(at)) << at.y() << " past " << window.frameGeometry().bottom();
            EXPECT_TRUE(control->isVisible());
        }
        dialog.reset();
        shell_->settle();
    }
}

// A sheet opened low on the screen on a short format, then switched to the report, grows: its
// dialog moves up so that the buttons stay on the screen.
TEST_F(ExportSheetTest, TheDialogStaysOnTheScreenWhenTheSheetGrows)
{
    openShop();
    QWidget window;
    window.resize(400, 300);
    test::showOffscreen(window);
    QDialog* dialog = ExportSheet::makeDialog(&window, model(), ExportFormat::html);
    auto* shown = dialog->findChild<ExportSheet*>();
    ASSERT_TRUE(shown);
    const QRect room = dialog->screen()->availableGeometry();
    dialog->show();
    QCoreApplication::processEvents();
    dialog->move(room.left(), room.bottom() + 1 - dialog->frameGeometry().height());
    QCoreApplication::processEvents();
    const int before = dialog->height();
    shown->choose(ExportFormat::pdf);
    EXPECT_TRUE(test::waitUntil([&] { return shown->previewReady(); }));
    EXPECT_TRUE(test::waitUntil([&] { return dialog->height() > before; })) << dialog->height();
    QCoreApplication::processEvents();
    // Upright: the test screen may be narrower than the sheet.
    const QRect frame = dialog->frameGeometry();
    EXPECT_GE(frame.top(), room.top());
    EXPECT_LE(frame.bottom(), room.bottom()) << frame.bottom() << " past " << room.bottom();
    const QRect button(shown->exportButton()->mapToGlobal(QPoint(0, 0)), shown->exportButton()->size());
    EXPECT_LE(button.bottom(), room.bottom());
    delete dialog;
    shell_->settle();
}

// The save dialog opens in the Documents folder at first, then in the folder the last export of
// any kind went to (while it exists), whether the sheet or a screen's CSV button saved it; a place
// that cannot take the file keeps the sheet open with the reason and every choice.
TEST_F(ExportSheetTest, TheDialogOpensWhereTheLastExportWentAndAFailedSaveKeepsTheSheet)
{
    test::TempDir folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    const auto savedTo = [&](ExportFormat format, const std::filesystem::path& path) {
        auto& shown = sheet(format);
        test::ChooserInPlace chooser;
        chooser.chooser->answer = QString::fromStdString(path.string());
        shown.save();
        EXPECT_EQ(chooser.chooser->asked.size(), 1u);
        if (model().exportActivity()) {
            EXPECT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
        }
        return chooser.chooser->asked.empty() ? QString() : chooser.chooser->asked[0].section(" | ", 0, 0).mid(5);
    };
    const QString chosen = QString::fromStdString(folder.path().string());
    EXPECT_TRUE(savedTo(ExportFormat::issues, folder.path() / "a.csv").startsWith(start + "/shop.example-issues-"));
    EXPECT_TRUE(savedTo(ExportFormat::pages, folder.path() / "b.csv").startsWith(chosen + "/shop.example-pages-"));
    // A kind saved for the first time opens where the CSVs went.
    const auto sub = folder.path() / "sub";
    std::filesystem::create_directory(sub);
    EXPECT_TRUE(savedTo(ExportFormat::fixes, sub / "c.md").startsWith(chosen + "/shop.example-fix-list-"));
    EXPECT_TRUE(savedTo(ExportFormat::html, folder.path() / "c.html")
                    .startsWith(QString::fromStdString(sub.string()) + "/shop.example-audit-"));
    // A screen's CSV button and the sheet share the folder, both ways.
    {
        test::ChooserInPlace chooser;
        chooser.chooser->answer = QString::fromStdString((sub / "links.csv").string());
        EXPECT_EQ(chooseSavePlace(model(), nullptr, QStringLiteral("links.csv"), QStringLiteral("CSV (*.csv)")),
                  chooser.chooser->answer);
        ASSERT_EQ(chooser.chooser->asked.size(), 1u);
        EXPECT_EQ(chooser.chooser->asked[0], "save " + chosen + "/links.csv | CSV (*.csv)");
    }
    EXPECT_TRUE(savedTo(ExportFormat::pdf, folder.path() / "d.pdf")
                    .startsWith(QString::fromStdString(sub.string()) + "/shop.example-report-"));

    // A folder that cannot take the file.
    const auto closed = folder.path() / "closed";
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool enforced = ::access(closed.c_str(), W_OK) != 0; // root writes anywhere
    std::filesystem::create_directory(folder.path() / "taken.csv");
    for (const auto& place : {folder.path() / "missing" / "d.csv", folder.path() / "taken.csv", closed / "e.csv"}) {
        if (place.parent_path() == closed && !enforced) continue;
        SCOPED_TRACE(place.string());
        auto& shown = sheet(ExportFormat::issues);
        shown.choose(ExportOptionField::criticalOnly, "true");
        settle();
        bool finished = false;
        QObject::connect(&shown, &ExportSheet::finished, [&] { finished = true; });
        test::ChooserInPlace chooser;
        chooser.chooser->answer = QString::fromStdString(place.string());
        const auto card = model().exportActivity(); // the last save's finished card, if still shown
        shown.save();
        EXPECT_FALSE(finished);
        EXPECT_EQ(model().exportActivity(), card) << "no export started";
        EXPECT_TRUE(shown.saveError().startsWith("Couldn\u2019t save \u201C" + QString::fromStdString(place.filename().string())))
            << shown.saveError().toStdString();
        EXPECT_TRUE(shown.choices().criticalOnly);
        // Another format is another file: the reason goes.
        shown.choose(ExportFormat::pages);
        EXPECT_EQ(shown.saveError(), QString());
    }
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    // The folder of a failed save is not remembered.
    EXPECT_TRUE(savedTo(ExportFormat::issues, folder.path() / "f.csv")
                    .startsWith(QString::fromStdString(folder.path().string()) + "/shop.example-issues-"));
}

TEST_F(ExportSheetTest, TheWindowShowsTheSheetWhileTheModelAsks)
{
    openShop();
    QWidget window;
    WindowPresentations presentations(model(), &window);
    model().setExportFormat(ExportFormat::issues);
    QDialog* dialog = presentations.dialogFor(ModelField::exportFormat);
    ASSERT_TRUE(dialog);
    auto* shown = dialog->findChild<ExportSheet*>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->choices().format, ExportFormat::issues);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_EQ(model().exportFormat(), std::nullopt);
    shell_->settle();
}

TEST_F(ExportSheetTest, Screenshots)
{
    auto& shown = sheet(ExportFormat::fixes);
    for (const auto format :
         {ExportFormat::fixes, ExportFormat::pages, ExportFormat::issues, ExportFormat::html, ExportFormat::pdf}) {
        shown.choose(format);
        settle();
        shown.adjustSize();
        test::captureBothAppearances(shown, "export-sheet-" + toString(format));
    }
    ASSERT_TRUE(shown.options()->brandingEditor());
    test::captureBothAppearances(*shown.options()->brandingEditor(), "export-sheet-branding-editor");

    // The card over a window's bottom edge: running with a spinner, with a bar, and finished.
    QWidget area;
    area.resize(720, 160);
    ExportProgressCard card(model(), &area);
    test::showOffscreen(area);
    std::atomic<int> step{0};
    model().runExport("Exporting CSV", "/tmp/shop.example-pages-2026-03-05.csv", [&step](const ExportProgress& progress) {
        progress("Writing 1,204 rows\u2026", std::nullopt);
        while (step == 0) std::this_thread::yield();
        progress("Page 3 of 12", 0.25);
        while (step == 1) std::this_thread::yield();
    });
    ASSERT_TRUE(test::waitUntil([&] { return card.detailText() == "Writing 1,204 rows\u2026"; }));
    test::spin(std::chrono::milliseconds(400));
    test::captureBothAppearances(area, "export-card-running");
    step = 1;
    ASSERT_TRUE(test::waitUntil([&] { return card.detailText() == "Page 3 of 12"; }));
    test::captureBothAppearances(area, "export-card-bar");
    step = 2;
    ASSERT_TRUE(test::waitUntil([&] { return card.titleText() == "Exported"; }));
    test::spin(std::chrono::milliseconds(400));
    test::captureBothAppearances(area, "export-card-finished");
}

} // namespace
} // namespace talvix
