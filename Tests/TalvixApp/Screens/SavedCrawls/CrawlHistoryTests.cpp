/*
 * Checks the list of saved crawls: its rows, its summary, and opening and deleting from it. Each
 * test seeds a model, builds the sheet on it and lets it settle, after which the page counts are
 * in. Crawls are then picked by id with `select()` or `rowMenu()`, and a delete goes through the
 * confirmation dialog the sheet holds. Rows are not removed by the sheet's own action but follow
 * the model, so their absence is checked only after another `settle()`.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "TalvixApp/Screens/SavedCrawls/CrawlHistory.h"
#include "TalvixApp/Screens/SavedCrawls/SavedCrawlsTable.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

// Finds rows by crawl id, so that the tests do not depend on where a crawl stands unless they
// check the order itself.
class CrawlHistoryTest : public test::ScreensTest {
protected:
    // The row of crawl `id` and the text of one of its cells.
    static int rowOf(const CrawlHistory& sheet, const std::string& id)
    {
        for (int row = 0; row < sheet.rows()->rowCount(); ++row)
            if (sheet.rows()->index(row, 0).data(Qt::UserRole).toString().toStdString() == id) return row;
        // The tests compare with -1 to show that a crawl has left the list.
        return -1;
    }
    static QString cell(const CrawlHistory& sheet, const std::string& id, int column)
    {
        // Meant for crawls that are in the list, since the -1 of a missing one would be passed on
        // as the row.
        return sheet.rows()->index(rowOf(sheet, id), column).data().toString();
    }
};

TEST_F(CrawlHistoryTest, EverySavedCrawlWithItsPagesAndTheDatabaseSize)
{
    test::ShellModel shell(test::seedShopHistory);
    CrawlHistory sheet(shell.model());
    // Read before the sheet is shown or settled, while the row exists but its count has not
    // arrived. The same cell reads 46 further down.
    EXPECT_EQ(cell(sheet, test::shopScan(5), SavedCrawlsTable::pages), "0"); // until the counts come
    test::showOffscreen(sheet);
    shell.settle();
    ASSERT_EQ(sheet.rows()->rowCount(), 8);
    EXPECT_EQ(rowOf(sheet, test::shopScan(5)), 0); // the model's order
    EXPECT_EQ(cell(sheet, test::shopScan(5), SavedCrawlsTable::site), "shop.example");
    EXPECT_EQ(cell(sheet, test::wwwShopScan, SavedCrawlsTable::site), "www.shop.example");
    EXPECT_EQ(cell(sheet, test::shopScan(5), SavedCrawlsTable::startURL), "/");
    EXPECT_EQ(cell(sheet, test::shopScan(5), SavedCrawlsTable::pages), "46") << "its HTML pages, as History counts them";
    EXPECT_EQ(cell(sheet, test::wwwShopScan, SavedCrawlsTable::state), "Stopped");
    EXPECT_TRUE(sheet.summaryText().startsWith("8 on this computer \u00B7 "));
    // Once settled, the summary no longer ends in the dash.
    EXPECT_FALSE(sheet.summaryText().endsWith("\u2014"));
    EXPECT_FALSE(sheet.deleteButton()->isEnabled());
    EXPECT_FALSE(sheet.openButton()->isEnabled());
    EXPECT_EQ(sheet.deleteButton()->face().title, "Delete\u2026");

    // Two crawls can be deleted together but not opened together, so only one of the buttons comes
    // on, and its title carries the count.
    sheet.select({test::shopScan(5), test::blogScan});
    EXPECT_TRUE(sheet.deleteButton()->isEnabled());
    EXPECT_FALSE(sheet.openButton()->isEnabled());
    EXPECT_EQ(sheet.deleteButton()->face().title, "Delete 2\u2026");
    sheet.resize(CrawlHistory::sheetSize);
    test::captureBothAppearances(sheet, "saved-crawls");
}

TEST_F(CrawlHistoryTest, DeletingAsksOverTheSheetAndTheRowsFollowTheModel)
{
    test::ShellModel shell(test::seedShopHistory);
    CrawlHistory sheet(shell.model());
    sheet.resize(CrawlHistory::sheetSize);
    test::showOffscreen(sheet);
    shell.settle();
    // Three crawls from more than one site, so the title gives only their number. Further down,
    // two scans of a single site put its name into the title.
    sheet.select({test::shopScan(0), test::shopScan(1), test::blogScan});
    sheet.deleteButton()->click();
    ConfirmationDialog* dialog = sheet.confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &sheet);
    EXPECT_EQ(dialog->title(), "Delete 3 scans?");
    EXPECT_EQ(dialog->message(),
              "Their pages, links, issues and timings are removed from this computer. This can\u2019t "
              "be undone.");
    // The ampersand is Qt's mark for the shortcut letter and is part of what `text()` returns.
    EXPECT_EQ(dialog->confirmButton()->text(), "&Delete 3 Crawls");
    // Paints the dialog into the capture by hand: the sheet is darkened with black at 60 of 255,
    // then the dialog is drawn centred, 40 pixels from the top.
    test::captureBothAppearances(sheet, "saved-crawls-dialog", [dialog](QImage& image) {
        const QImage shown = dialog->grab().toImage();
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(0, 0, 0, 60));
        painter.drawImage((image.width() - shown.width()) / 2, 40, shown);
    });

    // Cancel leaves everything.
    dialog->cancelButton()->click();
    EXPECT_EQ(sheet.confirmation(), nullptr);
    // Settling first gives a deletion the chance to come through, so that the unchanged 8 rows
    // mean something.
    shell.settle();
    EXPECT_EQ(sheet.rows()->rowCount(), 8);

    sheet.select({test::shopScan(0), test::shopScan(1)});
    sheet.deleteButton()->click();
    ASSERT_NE(sheet.confirmation(), nullptr);
    EXPECT_EQ(sheet.confirmation()->title(), "Delete all 2 scans of shop.example?");
    sheet.confirmation()->confirmButton()->click();
    // The selection is emptied as soon as the deletion is confirmed. The rows go after settling: 8
    // less 2 leaves 6, in the sheet and in the model alike.
    EXPECT_TRUE(sheet.selection().empty());
    shell.settle();
    EXPECT_EQ(sheet.rows()->rowCount(), 6);
    EXPECT_EQ(rowOf(sheet, test::shopScan(0)), -1);
    EXPECT_EQ(shell.model().sessions().size(), 6u);
    EXPECT_TRUE(sheet.summaryText().startsWith("6 on this computer"));
}

TEST_F(CrawlHistoryTest, TheRunningCrawlAloneCannotBeDeleted)
{
    test::ShellModel shell(test::seedShopHistory);
    shell.model().setUrlInput("https://running.example/");
    shell.model().start();
    shell.settle();
    // Everything below needs a crawl that is still running, and the next line reads its session,
    // so the test stops here without one.
    ASSERT_TRUE(shell.model().active());
    const std::string running = shell.model().session()->id;
    CrawlHistory sheet(shell.model());
    test::showOffscreen(sheet);
    shell.settle();
    sheet.select({running});
    EXPECT_FALSE(sheet.deleteButton()->isEnabled());
    // The row menu still asks, and confirming keeps the crawl.
    QMenu* menu = sheet.rowMenu({running});
    // The menu is used by position: the first action opens, the second deletes.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "Delete\u2026");
    menu->actions()[1]->trigger();
    ASSERT_NE(sheet.confirmation(), nullptr);
    EXPECT_TRUE(sheet.confirmation()->title().startsWith("Delete the scan of running.example from "));
    sheet.confirmation()->confirmButton()->click();
    shell.settle();
    // Still in the first row after a confirmed delete, so the model kept the running crawl.
    EXPECT_EQ(rowOf(sheet, running), 0);

    // Beside another crawl it goes ahead, deleting only the other.
    sheet.select({running, test::blogScan});
    EXPECT_TRUE(sheet.deleteButton()->isEnabled());
    sheet.deleteButton()->click();
    sheet.confirmation()->confirmButton()->click();
    shell.settle();
    EXPECT_EQ(rowOf(sheet, test::blogScan), -1);
    EXPECT_EQ(rowOf(sheet, running), 0);
}

TEST_F(CrawlHistoryTest, OpeningClosesTheSheetFirst)
{
    test::ShellModel shell(test::seedShopHistory);
    // Set by hand, as this sheet is built directly. The test can then see the flag go off when a
    // crawl is opened.
    shell.model().setShowingHistory(true);
    CrawlHistory sheet(shell.model());
    test::showOffscreen(sheet);
    shell.settle();
    QMenu* menu = sheet.rowMenu({test::shopScan(2), test::shopScan(3)});
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_EQ(menu->actions()[1]->text(), "Delete 2 Crawls\u2026");
    QMenu* none = sheet.rowMenu({});
    EXPECT_FALSE(none->actions()[0]->isEnabled());
    // With no crawls behind the menu, triggering its delete brings up no dialog.
    none->actions()[1]->trigger();
    EXPECT_EQ(sheet.confirmation(), nullptr);

    // The primary action opens the first of its crawls in the list's order.
    sheet.select({test::shopScan(2), test::shopScan(3)});
    // The double click lands on scan 2 but scan 3 opens: the selection decides, and scan 3 stands
    // higher in the list.
    emit sheet.table()->doubleClicked(sheet.rows()->index(rowOf(sheet, test::shopScan(2)), 0));
    // Checked before settling, which shows that the sheet closes first and the session changes
    // afterwards.
    EXPECT_FALSE(shell.model().showingHistory());
    shell.settle();
    EXPECT_EQ(shell.model().session()->id, test::shopScan(3));
}

// Return opens the selected crawl, as a double-click does; with none selected it closes the sheet.
TEST_F(CrawlHistoryTest, ReturnOpensTheSelectedCrawl)
{
    // Each round gets its own model, so the crawl opened in the first cannot pass for the starting
    // session of the second.
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "a row selected" : "none selected");
        test::ShellModel shell(test::seedShopHistory);
        shell.model().setShowingHistory(true);
        CrawlHistory sheet(shell.model());
        sheet.show();
        sheet.activateWindow();
        // The key press relies on keyboard focus, so this test needs a window that is really
        // active, not one shown offscreen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        shell.settle();
        // There may be no session yet, and the empty string then stands for none. With nothing
        // selected, Return has to leave this value as it was.
        const auto before = shell.model().session() ? shell.model().session()->id : std::string();
        sheet.select(chosen ? std::set<std::string>{test::shopScan(2)} : std::set<std::string>{});
        sheet.table()->setFocus();
        QTest::keyClick(sheet.table(), Qt::Key_Return);
        EXPECT_FALSE(shell.model().showingHistory());
        shell.settle();
        const auto after = shell.model().session() ? shell.model().session()->id : std::string();
        EXPECT_EQ(after, chosen ? test::shopScan(2) : before);
    }
}

TEST_F(CrawlHistoryTest, DeletingTheLastCrawlLeavesTheSheetEmpty)
{
    test::ShellModel shell(
        [](CrawlStore& store) { store.saveSession(test::storedCrawl("only", "not an address", 700'000'000)); });
    CrawlHistory sheet(shell.model());
    test::showOffscreen(sheet);
    shell.settle();
    EXPECT_EQ(cell(sheet, "only", SavedCrawlsTable::site), "not an address");
    EXPECT_EQ(cell(sheet, "only", SavedCrawlsTable::startURL), "not an address");
    sheet.select({"only"});
    sheet.deleteButton()->click();
    EXPECT_TRUE(sheet.confirmation()->title().startsWith("Delete the scan of not an address from "));
    sheet.confirmation()->confirmButton()->click();
    shell.settle();
    // The list is now empty: the sheet shows its empty text, counts 0 and offers neither button.
    EXPECT_TRUE(sheet.showsEmptyText());
    EXPECT_TRUE(sheet.summaryText().startsWith("0 on this computer"));
    EXPECT_FALSE(sheet.deleteButton()->isEnabled());
    EXPECT_FALSE(sheet.openButton()->isEnabled());
}

TEST_F(CrawlHistoryTest, DeleteActsOnTheFocusedRowWhenNoneIsSelected)
{
    test::ShellModel shell(test::seedShopHistory);
    CrawlHistory sheet(shell.model());
    test::showOffscreen(sheet);
    shell.settle();
    sheet.select({});
    const QModelIndex focused = sheet.rows()->index(rowOf(sheet, test::shopScan(2)), 0);
    // `NoUpdate` moves the focus to the row without selecting it, which is the state under test.
    // The assertion after it makes sure the selection is still empty.
    sheet.table()->selectionModel()->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(sheet.selection().empty());
    EXPECT_TRUE(sheet.deleteButton()->isEnabled());
    sheet.deleteButton()->click();
    ASSERT_NE(sheet.confirmation(), nullptr);
    // Scans of one site differ by their date alone.
    EXPECT_TRUE(sheet.confirmation()->title().startsWith("Delete the scan of shop.example from "));
    sheet.confirmation()->confirmButton()->click();
    shell.settle();
    // The focused crawl itself was deleted, although it was never part of the selection.
    EXPECT_EQ(rowOf(sheet, test::shopScan(2)), -1);
}

} // namespace
} // namespace talvix
