/*
 * Runs a HistoryView against a ShellModel filled by a seeding function, and checks both what the
 * view shows and what its buttons do to the model. A test seeds the store, opens a crawl if it
 * needs one, builds the view, shows it offscreen and calls settle, which delivers the queued
 * answers. Content checks have to come after settle, as the view is still loading before it. View
 * and test share the model, so a click is judged by the model's session, route and URL input.
 */
#include <gtest/gtest.h>

#include "TalvixApp/Screens/History/HistoryView.h"
#include "TalvixApp/Screens/History/ScanList.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

class HistoryViewTest : public test::ScreensTest {};

TEST_F(HistoryViewTest, AProjectWithScansShowsItsHistory)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::shopScan(5));
    HistoryView view(shell.model());
    // Answers come back through the event loop, so nothing has arrived yet.
    EXPECT_EQ(view.state(), HistoryView::State::loading);
    view.resize(1280, 1500);
    test::showOffscreen(view);
    shell.settle();

    ASSERT_EQ(view.state(), HistoryView::State::content);
    // The stopped www scan belongs to the project; the other site does not.
    EXPECT_EQ(view.countLine(), "7 scans of shop.example");
    EXPECT_EQ(view.trends().size(), 7u);
    // Trends run from oldest to newest, so the open scan 5 is last here, while the scan list below
    // puts the same scan first.
    EXPECT_EQ(view.trends().back().id, test::shopScan(5));
    EXPECT_FALSE(view.issues().empty());
    EXPECT_TRUE(view.compareButton()->isVisibleTo(&view));
    const auto& rows = view.scanList()->rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front()->line().id, test::shopScan(5));
    EXPECT_TRUE(rows.front()->line().open);
    EXPECT_EQ(rows[3]->line().end, "stopped early");
    test::captureBothAppearances(view, "history");

    // A click on a scan opens it.
    rows[1]->click();
    shell.settle();
    EXPECT_EQ(shell.model().session()->id, test::shopScan(4));
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::overview));
    EXPECT_TRUE(view.scanList()->rows()[1]->line().open);
}

TEST_F(HistoryViewTest, CompareLatestTwoOpensTheNewestBesideTheOneBefore)
{
    test::ShellModel shell(test::seedShopHistory);
    // The open crawl is scan 1, which is not one of the two newest, so the checks below show that
    // the button takes its pair from the history and not from the open crawl.
    test::openScan(shell, test::shopScan(1));
    HistoryView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    view.compareButton()->click();
    shell.settle();
    EXPECT_EQ(shell.model().session()->id, test::shopScan(5));
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::compare));
    // Scan 5 has become the session, and scan 4 is handed over separately as the earlier side.
    EXPECT_EQ(shell.model().takeCompareEarlier(), test::shopScan(4));
}

// Scans seeded with and without "www." are one project's history: the button shows for them too,
// and opens the comparison of the open crawl.
TEST_F(HistoryViewTest, CompareLatestTwoShowsForScansOfBothHostNames)
{
    test::ShellModel shell(test::seedWwwPair);
    test::openScan(shell, test::wwwGardenScan);
    HistoryView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    EXPECT_EQ(view.countLine(), "2 scans of www.garden.example");
    ASSERT_TRUE(view.compareButton()->isVisibleTo(&view));
    view.compareButton()->click();
    shell.settle();
    EXPECT_EQ(shell.model().session()->id, test::wwwGardenScan);
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::compare));
}

TEST_F(HistoryViewTest, OneScanShowsTheEmptyCard)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::blogScan);
    HistoryView view(shell.model());
    view.resize(1000, 560);
    test::showOffscreen(view);
    shell.settle();
    EXPECT_EQ(view.state(), HistoryView::State::empty);
    EXPECT_EQ(view.countLine(), "1 scan of blog.example");
    EXPECT_FALSE(view.compareButton()->isVisibleTo(&view));
    EXPECT_EQ(view.emptyText(), "Each time you crawl blog.example again, Kelmar adds the scan here and charts site "
                                "health, issues and indexable pages over time.");
    test::captureBothAppearances(view, "history-empty");

    view.scanAgainButton()->click();
    shell.settle();
    EXPECT_EQ(shell.model().urlInput(), "https://blog.example/");
    EXPECT_TRUE(shell.model().active());
    // The click has made a crawl active, and the button is disabled with it.
    EXPECT_FALSE(view.scanAgainButton()->isEnabled());
}

TEST_F(HistoryViewTest, WithoutAnOpenCrawlThereIsNoHistory)
{
    test::ShellModel shell(test::seedShopHistory);
    HistoryView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    // Without an open crawl there is no host to name, so the text ends in the space after "of".
    EXPECT_EQ(view.countLine(), "0 scans of ");
    EXPECT_FALSE(view.compareButton()->isVisibleTo(&view));
    EXPECT_EQ(view.state(), HistoryView::State::empty);
}

TEST_F(HistoryViewTest, AScanThatCompletesJoinsTheHistory)
{
    test::ShellModel shell(test::seedShopHistory);
    test::openScan(shell, test::blogScan);
    HistoryView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    ASSERT_EQ(view.state(), HistoryView::State::empty);
    // The same view lives on from here, so the new scan has to reach it through the model and not
    // through a newly built view.
    shell.model().setUrlInput("https://blog.example/");
    shell.model().start();
    shell.settle();
    // The first settle lets the crawl get under way before the runner ends it; the second brings
    // the view its new answers.
    shell.runner().end(CrawlState::completed);
    shell.settle();
    EXPECT_EQ(view.countLine(), "2 scans of blog.example");
    EXPECT_EQ(view.state(), HistoryView::State::content);
    // The seeded blog scan and the one just completed make two, enough to leave the empty card for
    // the content.
    EXPECT_EQ(view.trends().size(), 2u);
}

} // namespace
} // namespace talvix
