/*
 * Drives a CompareView against a seeded crawl history and checks what it shows for the open crawl
 * beside an earlier one. Each test opens a scan in the shell model first and then builds the view,
 * which takes its crawl from that model. The comparison arrives later, so assertions made before
 * settle() see the loading state or the previous result, and those after it see the outcome. The
 * last two tests cover a comparison that fails and a site with a single crawl.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "TalvixApp/Screens/Common/EmptyState.h"
#include "TalvixApp/Screens/Compare/CompareView.h"
#include "TalvixApp/Screens/Compare/PageChanges.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

class CompareViewTest : public test::ScreensTest {};

TEST_F(CompareViewTest, TheOpenCrawlBesideTheOneBefore)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::shopScan(5));
    CompareView view(shell.model());
    // Read before settle(), while the comparison has not come in yet.
    EXPECT_EQ(view.state(), CompareView::State::loading);
    view.resize(1280, 900);
    test::showOffscreen(view);
    // Another host name (www) is another site here; the other crawls of the host are offered.
    EXPECT_EQ(view.candidates().size(), 5u);
    EXPECT_EQ(view.earlier(), test::shopScan(4));
    EXPECT_EQ(view.picker()->count(), 5);
    EXPECT_EQ(view.picker()->currentData().toString().toStdString(), test::shopScan(4));
    EXPECT_TRUE(view.picker()->currentText().endsWith(QStringLiteral(" \u00B7 completed")));
    shell.settle();

    // These stop the test on failure because the lines below dereference result() and pages().
    ASSERT_EQ(view.state(), CompareView::State::content);
    ASSERT_TRUE(view.result());
    EXPECT_EQ(view.result()->addedCount, 4); // four more product pages
    ASSERT_NE(view.pages(), nullptr);
    EXPECT_EQ(view.pages()->tab(), "status");
    EXPECT_FALSE(view.pages()->rows().empty());
    test::captureBothAppearances(view, "compare");

    // A status row opens the page in the inspector; a gone page opens nothing.
    const QString url = QString::fromStdString(view.pages()->rows().front()->row().url);
    view.pages()->rows().front()->click();
    EXPECT_EQ(shell.model().route(), Route::inspector(url.toStdString()));
    // The click above moved the route to the inspector, so it is put back before the tabs are
    // tried.
    shell.model().setRoute(Route::Screen::compare);
    view.pages()->setTab(QStringLiteral("removed"));
    EXPECT_EQ(view.pages()->noteText(), "None");
    view.pages()->setTab(QStringLiteral("added"));
    // One row for each page in addedCount, which was 4 above.
    ASSERT_EQ(view.pages()->rows().size(), 4u);
}

TEST_F(CompareViewTest, AnotherChoiceKeepsTheTabAndTheLastComparisonUntilItsOwnArrives)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::shopScan(5));
    CompareView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    ASSERT_TRUE(view.result());
    view.pages()->tabs()->setSelection(QStringLiteral("added"));
    emit view.pages()->tabs()->selectionChanged(QStringLiteral("added"));
    // auto makes a copy, so the checks below compare with the old result and not with what the
    // view holds by then.
    const auto first = *view.result();
    view.setEarlier(test::shopScan(0));
    // Nothing has settled since the choice, so the earlier comparison is still the one shown.
    EXPECT_EQ(view.result(), first);
    shell.settle();
    EXPECT_NE(view.result(), first);
    EXPECT_EQ(view.pages()->tab(), "added");
}

TEST_F(CompareViewTest, AFailedComparisonIsReportedOnceAndTheLastOneStays)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::shopScan(5));
    CompareView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    const auto first = view.result();
    ASSERT_TRUE(first);
    // The findings' table moves away from under the view that reads it.
    shell.model().store()->run("PRAGMA legacy_alter_table=ON");
    // In legacy mode SQLite leaves the text of views alone on a rename, so the view goes on naming
    // finding_rows and reading it fails.
    shell.model().store()->run("ALTER TABLE finding_rows RENAME TO finding_rows_gone");
    view.setEarlier(test::shopScan(2));
    shell.settle();
    ASSERT_TRUE(shell.model().error());
    EXPECT_NE(shell.model().error()->find("finding_rows"), std::string::npos);
    EXPECT_EQ(view.result(), first);
    // Renamed back while legacy mode is still on: outside it, SQLite checks views during a rename
    // and would stop at the one whose table is missing.
    shell.model().store()->run("ALTER TABLE finding_rows_gone RENAME TO finding_rows");
    shell.model().store()->run("PRAGMA legacy_alter_table=OFF");
}

TEST_F(CompareViewTest, TheOnlyCrawlOfASiteHasNothingToCompare)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::blogScan);
    CompareView view(shell.model());
    view.resize(1000, 600);
    test::showOffscreen(view);
    shell.settle();
    EXPECT_EQ(view.state(), CompareView::State::empty);
    EXPECT_EQ(view.emptyState()->title(), "No earlier crawl of this site");
    EXPECT_EQ(view.emptyState()->description(), "Crawl blog.example again later to see what changed.");
    // With no candidate there is no default choice either, unlike the shop crawl, which starts on
    // the scan before it.
    EXPECT_EQ(view.earlier(), std::nullopt);
    EXPECT_EQ(shell.model().pendingWork(), 0);
    test::captureBothAppearances(view, "compare-empty");
}

} // namespace
} // namespace talvix
