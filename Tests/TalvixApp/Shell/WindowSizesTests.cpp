/*
 * Opens the screens of a seeded crawl in the window at fixed sizes and checks that their texts fit
 * the columns and cards that hold them. The fixture seeds the crawl anew for each test; open()
 * then resizes the window, sets the route, lets the event loop run and hands back the view. Rows
 * and page states arrive later still, so the tests wait for them before they read any geometry.
 * Widths are measured with font metrics and compared with the room in the real tables, and
 * pictures of the window are saved for a look by eye.
 */
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Images/ImageRows.h"
#include "TalvixApp/Screens/Images/ImagesView.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Issues/CheckDetail.h"
#include "TalvixApp/Screens/Issues/IssuesView.h"
#include "TalvixApp/Screens/Pages/PageColumns.h"
#include "TalvixApp/Screens/Pages/PageRowsModel.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Screens/Support/DocsCrawls.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Screen = Route::Screen;

// A window size in pixels; name() gives for example "1120x720", which marks both the failure trace
// and the picture, so the pictures of two sizes get different names.
struct WindowSize {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The smallest window and a large one, as a desktop user opens them.
const std::vector<WindowSize> sizes{{1120, 720}, {1600, 1000}};

// The screens of a documentation site's crawl in the whole window at the smallest and a large size:
// what the screens show of its long addresses, small sizes and long sentences, pictured in both looks.
class WindowSizesTest : public test::BrowserTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the theme is changed only while
        // it stands.
        BrowserTest::SetUp();
        Studio::registerFonts();
        // Theme is one shared instance: what is set here outlives the test unless TearDown takes
        // it back.
        Theme::instance().setReduceMotion(true);
        openCrawl([](CrawlStore& store) { test::DocsCrawls::seed(store); }, test::DocsCrawls::docs);
        model().setDetail(Detail::advanced);
        settle();
    }
    void TearDown() override
    {
        // An empty optional withdraws the override instead of choosing a value. The appearance is
        // cleared too, so a look forced during a test cannot reach the next one.
        Theme::instance().setReduceMotion(std::nullopt);
        Theme::instance().setForcedAppearance(std::nullopt);
        BrowserTest::TearDown();
    }

    // Resizes before it sets the route, so the screen is opened at the size under test. Shown has
    // to be the view type that the route leads to. The data may still be on its way when this
    // returns, which is why callers wait for rows or a state before they measure.
    template <typename Shown> Shown& open(const Route& route, const WindowSize& size)
    {
        window().resize(size.width, size.height);
        model().setRoute(route);
        settle();
        test::spin(300ms);
        auto* shown = routed<Shown>();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // The name passed on joins screen and size, such as "window-pages-1120x720".
    void picture(const std::string& screen, const WindowSize& size)
    {
        captureBothLooks(window(), "window-" + screen + "-" + size.name());
    }
};

TEST_F(WindowSizesTest, PagesKeepAddressesApartAndSizesWhole)
{
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(size.name());
        auto& pages = open<PagesView>(Route(Screen::pages), size);
        // Without rows the loop over the asyncio pages below would have nothing to compare.
        ASSERT_TRUE(test::waitUntil([&] { return pages.rows()->rowCount() > 0; }));
        QTableView& table = *pages.table();
        const auto& columns = pageColumns(PageColumnSet::advanced);
        for (std::size_t index = 0; index < columns.size(); ++index) {
            // Only columns without a set width are checked: the layout decides how wide they get,
            // and the minimum is the floor it has to keep even in the smallest window.
            if (!columns[index].width) {
                EXPECT_GE(table.columnWidth(static_cast<int>(index)), columns[index].minimum)
                    << columns[index].title.toStdString();
            }
        }

        // Every asyncio page shows an address of its own: its folder, which names it, whole.
        const QFontMetricsF mono(Studio::monoFont(12));
        // The text has the column less the inset on its left and right; column 0 holds the
        // address.
        const double room = table.columnWidth(0) - 2 * PaintedCellDelegate::inset;
        std::set<QString> shown;
        int asyncio = 0;
        for (int row = 0; row < pages.rows()->rowCount(); ++row) {
            const QString path = pages.rows()->cell(row, 0).text;
            if (!path.contains(QStringLiteral("asyncio"))) continue;
            ++asyncio;
            const QString fitted = TextFitting::elided(path, Qt::ElideMiddle, mono, room);
            // Counted from the end, the last field of a path that closes with a slash is empty, so
            // field -2 is the innermost folder: "/library/asyncio-task/" gives "asyncio-task".
            const QString folder = path.section(QLatin1Char('/'), -2, -2);
            EXPECT_TRUE(folder.startsWith(QStringLiteral("asyncio-"))) << path.toStdString();
            // The slashes on both sides are part of the search, so a folder name that lost a
            // letter to the ellipsis does not match.
            EXPECT_TRUE(fitted.contains(QLatin1Char('/') + folder + QLatin1Char('/'))) << fitted.toStdString();
            shown.insert(fitted);
        }
        EXPECT_EQ(asyncio, 7);
        // The set drops duplicates: it has as many entries as there are pages only if no two
        // addresses were shortened to the same text.
        EXPECT_EQ(static_cast<int>(shown.size()), asyncio);

        // "124 bytes" whole in its column.
        const int sizeColumn = 6;
        // Guards the fixed index: if the columns are reordered, the test stops here instead of
        // measuring another one.
        ASSERT_EQ(columns[sizeColumn].title, QStringLiteral("Size"));
        // In a monospaced font all three-digit numbers are equally wide, so 999 stands for 124 and
        // the rest.
        EXPECT_LE(mono.horizontalAdvance(QStringLiteral("999 bytes")),
                  table.columnWidth(sizeColumn) - 2 * PaintedCellDelegate::inset);
        picture("pages", size);
    }
}

TEST_F(WindowSizesTest, TheInspectorFitsItsColumnAndWrapsTheTitleMeasure)
{
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(size.name());
        auto& inspector = open<InspectorView>(Route::inspector(test::DocsCrawls::thinPage), size);
        // The page is loaded after the route is set; the captions and sentences looked up below
        // belong to this state.
        ASSERT_TRUE(test::waitUntil([&] { return inspector.state() == InspectorView::State::page; }));
        test::spin(300ms);
        // The sections are as wide as their card shows, not wider and cut at its edge.
        QScrollArea& scroller = *inspector.scroller();
        EXPECT_LE(scroller.widget()->width(), scroller.viewport()->width());
        const auto captions = inspector.findChildren<StyledText*>(QStringLiteral("widthCaption"));
        // A loop over no captions would pass without having checked anything.
        ASSERT_FALSE(captions.isEmpty());
        for (const StyledText* caption : captions) {
            EXPECT_TRUE(caption->text().contains(QStringLiteral("may be shortened in results")));
            EXPECT_FALSE(caption->shortened()) << caption->text().toStdString();
        }
        // The count of words is a sentence: it wraps in the narrow column rather than being cut.
        const auto texts = scroller.widget()->findChildren<StyledText*>();
        // Finds the sentence by its wording because it is looked up among all the texts of the
        // scrolled content; the assertion after it keeps the end iterator from being dereferenced.
        const auto words = std::find_if(texts.begin(), texts.end(), [](const StyledText* shown) {
            return shown->text().contains(QStringLiteral("words of visible text"));
        });
        ASSERT_NE(words, texts.end());
        EXPECT_FALSE((*words)->shortened()) << (*words)->text().toStdString();
        // Jumps only after the checks, for the picture's sake, and gives the scrolling time to
        // come to rest.
        inspector.jump("meta");
        test::spin(400ms);
        picture("inspector", size);
    }
}

// In Advanced, the inspector's side column holds the link diagram with its legend, the route and
// the crawl record: in a 1280 × 800 window it scrolls, so the record can be brought into sight.
TEST_F(WindowSizesTest, TheInspectorsSideColumnScrollsToItsCrawlRecord)
{
    const WindowSize size{1280, 800};
    auto& inspector = open<InspectorView>(Route::inspector(test::DocsCrawls::thinPage), size);
    ASSERT_TRUE(test::waitUntil([&] { return inspector.state() == InspectorView::State::page; }));
    test::spin(300ms);
    QWidget* record = inspector.findChild<QWidget*>(QStringLiteral("crawlRecord"));
    ASSERT_NE(record, nullptr);
    QScrollArea* side = nullptr;
    // Climbs from the record to the nearest enclosing scroll area. The cast gives null for other
    // kinds of parent, so side stays null if there is none up to the window.
    for (QWidget* at = record->parentWidget(); at && !side; at = at->parentWidget()) side = qobject_cast<QScrollArea*>(at);
    ASSERT_NE(side, nullptr) << "the side column does not scroll";
    // The climb would also end at the main scroller if the record sat among the sections, so
    // finding a scroll area is not enough.
    ASSERT_NE(side, inspector.scroller()) << "the record is not in the side column";
    // With margins of 0 it scrolls just far enough to show the record.
    side->ensureWidgetVisible(record, 0, 0);
    test::spin(100ms);
    // The record's rectangle in window coordinates. contains() asks for the whole of it, so a
    // record cut at the window's lower edge fails.
    const QRect shown(record->mapTo(&window(), QPoint()), record->size());
    EXPECT_TRUE(window().rect().contains(shown)) << shown.bottom() << " below " << window().height();
    picture("inspector-advanced", size);
}

TEST_F(WindowSizesTest, EvidenceWrapsInTheAffectedPages)
{
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(size.name());
        auto& issues = open<IssuesView>(Route(Screen::issues), size);
        issues.choose("Thin content");
        // Choosing the check fills its table later; row 0 is read below and has to exist.
        ASSERT_TRUE(test::waitUntil([&] { return issues.detail()->pagesTable()->model()->rowCount() > 0; }));
        test::spin(200ms);
        QTableView& table = *issues.detail()->pagesTable();
        const QFontMetricsF plain(Studio::font(12));
        const QString evidence = table.model()->index(0, 1).data(Qt::DisplayRole).toString();
        // Counts the lines the evidence needs at the column's present width, from the same inset
        // on both sides as a painted cell has.
        const auto lines =
            TextFitting::sentence(evidence, plain, table.columnWidth(1) - 2 * PaintedCellDelegate::inset).size();
        // Evidence that fits on one line would make the row height below prove nothing about
        // wrapping.
        EXPECT_GT(lines, 1u);
        // The product is cut to whole pixels: 2 lines of 15.6 ask for a row of at least 31.
        EXPECT_GE(table.rowHeight(0), static_cast<int>(lines * plain.lineSpacing()));
        // The table itself must be tall enough for its header and the whole first row, or the
        // wrapped lines would be hidden again.
        EXPECT_GE(table.height(), table.horizontalHeader()->height() + table.rowHeight(0));
        picture("issues", size);
    }
}

// A size under 1 KB reads in bytes, and "862 bytes" shows whole in the images table at both sizes.
TEST_F(WindowSizesTest, ImagesShowTheirSizesWhole)
{
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(size.name());
        auto& images = open<ImagesView>(Route(Screen::images), size);
        ASSERT_TRUE(test::waitUntil([&] { return images.rows()->rowCount() == 2; }));
        const int row = images.rows()->rowOf(test::DocsCrawls::origin + "/_static/minus.png");
        // Stops when the address is not listed, since the row is used as an index right after.
        ASSERT_GE(row, 0);
        const PaintedCell cell = images.rows()->cell(row, ImageRows::size);
        EXPECT_EQ(cell.text, QStringLiteral("862 bytes"));
        // Measures with the font the cell itself carries, so the check follows a change of that
        // font.
        EXPECT_LE(QFontMetricsF(cell.font).horizontalAdvance(cell.text),
                  images.table()->columnWidth(ImageRows::size) - 2 * PaintedCellDelegate::inset);
    }
}

// The other screens whose texts gave way too early, pictured for a look at both sizes.
TEST_F(WindowSizesTest, TheOtherScreensAtBothSizes)
{
    // The first of each pair names the picture, the second is the route to open.
    const std::vector<std::pair<std::string, Screen>> screens{
        {"overview", Screen::overview}, {"new-crawl", Screen::newCrawl}, {"outbound", Screen::outbound},
        {"images", Screen::images},     {"speed", Screen::speed},        {"site-map", Screen::siteMap}};
    for (const WindowSize& size : sizes)
        for (const auto& [name, screen] : screens) {
            SCOPED_TRACE(name + " " + size.name());
            window().resize(size.width, size.height);
            model().setRoute(Route(screen));
            settle();
            test::spin(400ms);
            // Makes sure the model stayed on the requested screen, so that the picture does not
            // show another one under this name.
            EXPECT_EQ(model().route().screen(), screen);
            picture(name, size);
        }
}

} // namespace
} // namespace talvix
