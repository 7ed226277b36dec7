/*
 * Drives the strategy screen as a user would and checks what it shows. The tests choose tabs and
 * comparisons through the model, click real widgets, and then read the view, its filters or the
 * model. Strategy and profile reads come from the fixture, which can hold, fail and count them, so
 * races between reads are played out in a fixed order. Because `open`, tab changes and clicks may
 * replace widgets, the tests fetch tab views and lists again after such steps. Checks made without
 * `settle` in between show that a change takes effect at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "StrategyTesting.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Strategy/FunnelTabView.h"
#include "TalvixApp/Screens/Strategy/GapCards.h"
#include "TalvixApp/Screens/Strategy/OverviewTabView.h"
#include "TalvixApp/Screens/Strategy/PublishingTabView.h"
#include "TalvixApp/Screens/Strategy/TopicExplorer.h"
#include "TalvixApp/Screens/Strategy/TopicsTabView.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"

namespace talvix {
namespace {

using test::brokenCrawl;
using test::rivalCrawl;
using test::thirdCrawl;

// Hides the shared fixture of the same name inside this namespace and adds shortcuts to it.
class StrategyViewTest : public test::StrategyViewTest {
protected:
    // Empty while no other site is laid over the open one.
    std::string otherSite() const { return view_->loaded().other ? view_->loaded().other->site : std::string(); }
    // Null unless the Topics tab is shown. It asks the current tab view each time, so the result
    // must not be kept across a tab switch.
    TopicExplorer* explorer() const
    {
        auto* topics = dynamic_cast<TopicsTabView*>(view_->tabView());
        return topics ? topics->explorer() : nullptr;
    }
    // `inRow` counts from the row's top left corner; without it the click lands in the middle. The
    // point is in the list's own coordinates.
    void clickRow(RowList& list, int row, std::optional<QPointF> inRow = std::nullopt)
    {
        const QRectF rect = list.rowRect(row);
        const QPointF point = inRow ? rect.topLeft() + *inRow : rect.center();
        QTest::mouseClick(&list, Qt::LeftButton, {}, point.toPoint());
    }
};

TEST_F(StrategyViewTest, BothRoutesShowTheSameCrawlUnderTheirTitles)
{
    for (const bool competitors : {false, true}) {
        auto& view = open(competitors);
        EXPECT_EQ(view.titleText(), competitors ? "Competitor analysis" : "Content strategy");
        EXPECT_EQ(view.subtitleText().toStdString(),
                  "garden.example \u00B7 " + std::to_string(view.loaded().data->pages.size()) + " pages");
        EXPECT_EQ(view.chooser() != nullptr, competitors);
        // One `HeldReads` serves both passes, so the count adds up: one profile read for the first
        // screen and a second for the next.
        EXPECT_EQ(reads.profiles(test::ownCrawl), competitors ? 2 : 1);
    }
}

TEST_F(StrategyViewTest, ASupersededComparisonIsNeverShown)
{
    auto& view = open();
    // Held before it is chosen, so that its answer cannot come before the test has moved on.
    reads.hold(rivalCrawl);
    model().setStrategyOther(rivalCrawl);
    // Makes sure that the rival's read is truly under way and not merely queued, since a queued
    // one might be dropped without ever answering.
    ASSERT_TRUE(test::waitUntil([&] { return reads.started(rivalCrawl) == 1; }));
    EXPECT_TRUE(view.loadingOther());
    EXPECT_EQ(view.statusLine(), "Reading the other crawl\u2026");

    model().setStrategyOther(std::nullopt);
    // Checked before the event loop runs again: dropping the choice ends the loading state within
    // the call.
    EXPECT_FALSE(view.loadingOther());
    EXPECT_EQ(view.statusLine(), "");

    model().setStrategyOther(thirdCrawl);
    EXPECT_TRUE(view.loadingOther());
    // The rival answers only now, when a newer choice is current. Its late result has to be
    // ignored.
    reads.release(rivalCrawl);
    ASSERT_TRUE(test::waitUntil([&] { return view.comparing() && !view.loadingOther(); }));
    shell_->settle();
    // Gives a late rival answer time to arrive, so that the checks below would catch it replacing
    // the third site.
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(otherSite(), "third.example");
    EXPECT_FALSE(view.loadingOther());
    EXPECT_EQ(view.subtitleText(), "garden.example and third.example");
    EXPECT_EQ(view.statusLine(), "");
}

TEST_F(StrategyViewTest, AFailedStrategyReadShowsTheStoresMessageAndStillReadsTheProfile)
{
    // Overrides the strategy given in `SetUp`, because a reader looks for failures first. It is
    // set before `open`, as the view starts reading there.
    reads.fail(test::ownCrawl, "disk I/O error");
    auto& view = open();
    ASSERT_TRUE(view.failure().has_value());
    EXPECT_EQ(view.problemText(), "disk I/O error");
    // The fixture fails strategy reads only, so the profile can still be read and must have been,
    // exactly once.
    EXPECT_EQ(reads.profiles(test::ownCrawl), 1);
    EXPECT_FALSE(view.exportButton()->isVisibleTo(&view));
}

TEST_F(StrategyViewTest, AFailedComparisonKeepsTheOneBeforeAndSaysWhy)
{
    auto& view = open();
    compareWith(rivalCrawl);
    ASSERT_EQ(otherSite(), "rival.example");
    compareWith(brokenCrawl);
    // The model keeps the failed choice while the view goes on showing the rival: the two differ
    // on purpose here.
    EXPECT_EQ(model().strategyOther(), brokenCrawl);
    EXPECT_EQ(otherSite(), "rival.example");
    EXPECT_TRUE(view.comparing());
    EXPECT_FALSE(view.loadingOther());
    EXPECT_EQ(view.statusLine(),
              "Couldn\u2019t read the crawl of broken.example: database disk image is malformed");
    // A good choice afterwards clears the line.
    compareWith(thirdCrawl);
    EXPECT_EQ(otherSite(), "third.example");
    EXPECT_EQ(view.statusLine(), "");
}

TEST_F(StrategyViewTest, AChoiceOfTheSameHostComparesNothing)
{
    auto& view = open(true);
    // Set on the model because `compareWith` would wait for a comparison that never starts.
    model().setStrategyOther("garden-1");
    settle();
    EXPECT_FALSE(view.comparing());
    EXPECT_FALSE(view.loadingOther());
    EXPECT_EQ(view.statusLine(), "");
    // `garden-1` has no strategy in the readers, so a read would have failed. A count of 0 shows
    // that none was even begun.
    EXPECT_EQ(reads.started("garden-1"), 0);
    // Nothing is laid over, so the screen offers a choice and nothing to stop.
    EXPECT_NE(view.chooser(), nullptr);
    QMenu menu;
    view.populateCompareMenu(menu);
    for (const auto* action : menu.actions())
        EXPECT_NE(action->text(), "Stop comparing");
}

TEST_F(StrategyViewTest, TheCompareMenuListsOtherSitesAndStopsComparing)
{
    auto& view = open();
    // The menu offers what the report reads too.
    std::vector<std::string> hosts;
    // Both garden crawls are left out, as they share the open crawl's host. The rest come in order
    // of host: `broken.example` is first although it was saved after the rival.
    for (const auto& session : StrategyView::others(model().session(), model().sessions()))
        hosts.push_back(session.seed);
    EXPECT_EQ(hosts, (std::vector<std::string>{"https://broken.example/", "https://rival.example/",
                                               "https://third.example/"}));
    ASSERT_TRUE(StrategyView::previous(*model().session(), model().sessions()).has_value());
    // The earlier crawl of the same host, which the menu must not offer, is the one picked as the
    // previous crawl.
    EXPECT_EQ(StrategyView::previous(*model().session(), model().sessions())->id, "garden-1");
    QMenu alone;
    view.populateCompareMenu(alone);
    QStringList titles;
    for (auto* action : alone.actions())
        if (!action->isSeparator()) titles << action->text().section(QChar(u' '), 0, 0);
    // Each title is cut at its first space, so a site's entry leaves only its host. "Crawl" is the
    // first word of the entry after the sites.
    EXPECT_EQ(titles, QStringList({"broken.example", "rival.example", "third.example", "Crawl"}));

    compareWith(rivalCrawl);
    QMenu comparing;
    view.populateCompareMenu(comparing);
    ASSERT_FALSE(comparing.actions().isEmpty());
    EXPECT_EQ(comparing.actions().back()->text(), "Stop comparing");
    // Fires the action as choosing it would; the view must then drop the comparison by way of the
    // model.
    comparing.actions().back()->trigger();
    settle();
    EXPECT_FALSE(view.comparing());
    // The host has 14 characters and the dot with its two spaces 3, hence 17. The page count that
    // follows is left out of the check.
    EXPECT_EQ(view.subtitleText().left(17), "garden.example \u00B7 ");
}

TEST_F(StrategyViewTest, FiltersSurviveATabSwitch)
{
    auto& view = open();
    model().setStrategyTab("topics");
    ASSERT_NE(explorer(), nullptr);
    const auto before = explorer()->list().rows.size();
    // Typing filters within the call: the list is already shorter on the next lines, with no event
    // loop in between.
    explorer()->searchField()->setText(QStringLiteral("roses"));
    EXPECT_EQ(view.filters().search, "roses");
    EXPECT_LT(explorer()->list().rows.size(), before);
    const auto found = explorer()->list().rows.size();

    model().setStrategyTab("funnel");
    auto* funnel = dynamic_cast<FunnelTabView*>(view.tabView());
    ASSERT_NE(funnel, nullptr);
    ASSERT_GE(funnel->stageButtons().size(), 3u);
    // Counting from 0, this is the third stage. The value it sets is remembered and must be the
    // same after two more tab switches.
    QTest::mouseClick(funnel->stageButtons()[2], Qt::LeftButton);
    const auto stage = view.filters().stage;
    EXPECT_NE(stage, ContentStrategy::Stage::learning);

    model().setStrategyTab("topics");
    // Fetched again because the tab view may be a new one; the search must come back from the
    // view's filters, not from the old widget.
    ASSERT_NE(explorer(), nullptr);
    EXPECT_EQ(explorer()->searchField()->text(), "roses");
    EXPECT_EQ(explorer()->list().rows.size(), found);
    model().setStrategyTab("funnel");
    EXPECT_EQ(view.filters().stage, stage);
}

TEST_F(StrategyViewTest, ASearchUpdatesTheTopicListInPlaceAndItsRowsStayCurrent)
{
    auto& view = open();
    model().setStrategyTab("topics");
    ASSERT_NE(explorer(), nullptr);
    // Kept to compare pointers later: the same address after each search shows that the list was
    // updated and not rebuilt.
    RowList* rows = explorer()->topicRows();
    const auto all = explorer()->list().rows;
    ASSERT_GE(all.size(), 2u);

    explorer()->searchField()->setText(QStringLiteral("no topic is named like this"));
    EXPECT_EQ(explorer()->topicRows(), rows);
    EXPECT_EQ(rows->count(), 0);
    // With no rows the list has to carry its empty state, and the topic's detail goes as well.
    ASSERT_TRUE(explorer()->list().empty.has_value());
    EXPECT_FALSE(explorer()->detail().has_value());

    // Searching for the second topic can put it in row 0. A click handler holding on to the first
    // set of rows would then pick the wrong topic.
    explorer()->searchField()->setText(QString::fromStdString(all[1].name));
    EXPECT_EQ(explorer()->topicRows(), rows);
    ASSERT_GE(rows->count(), 1);
    EXPECT_EQ(rows->count(), static_cast<int>(explorer()->list().rows.size()));
    // A click picks from the rows shown now, not from those the list was made with.
    const auto firstShown = explorer()->list().rows[0].id;
    clickRow(*rows, 0);
    settle();
    EXPECT_EQ(view.filters().selected, firstShown);
}

// Beside the topic's detail in the default window, the list is narrower than its figure columns
// at their full widths: they give way, so every row still shows its topic's name.
TEST_F(StrategyViewTest, TopicRowsShowTheirNamesInTheDefaultWindow)
{
    auto& view = open();
    // The default window's width less the sidebar is what is left for this screen.
    view.resize(MainWindow::designedMinimum.width - Sidebar::columnWidth, MainWindow::designedMinimum.height);
    model().setStrategyTab("topics");
    settle();
    ASSERT_NE(explorer(), nullptr);
    ASSERT_TRUE(explorer()->detail().has_value());
    RowList& rows = *explorer()->topicRows();
    ASSERT_GE(rows.count(), 2);
    // Guards the premise: in a wider list the columns would fit and the test would prove nothing.
    ASSERT_LT(rows.width(), 420);
    QImage picture(rows.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // `DrawChildren` alone leaves out the widget's own background, so untouched pixels stay
    // transparent and opacity tells what was drawn.
    rows.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The second row (the first is the current one, on its tint): ink on the name's line, above
    // the bar's, in the first 90 points after the row's padding.
    const QRect name = rows.rowRect(1).toRect().adjusted(16, 8, 0, 0);
    int inked = 0;
    for (int y = name.top(); y < name.top() + 10; ++y)
        for (int x = name.left(); x < name.left() + 90; ++x)
            if (qAlpha(picture.pixel(x, y)) > 100) ++inked;
    // The strip is 90 by 10, 900 pixels in all. Just over 40 clearly opaque ones are enough, so
    // the test does not depend on the exact glyphs.
    EXPECT_GT(inked, 40) << explorer()->list().rows[1].name;
}

// The screen's place for everything a keystroke moved, read before and after the event loop ran.
std::vector<QRect> placesAfterASearch(QWidget& screen)
{
    // Hidden widgets are skipped, so one that appears or goes changes the length of the list.
    // Places are relative to the screen, so a parent that moves shows up in its children too.
    std::vector<QRect> places;
    for (const QWidget* widget : screen.findChildren<QWidget*>())
        if (widget->isVisible()) places.push_back(QRect(widget->mapTo(&screen, QPoint(0, 0)), widget->size()));
    return places;
}

TEST_F(StrategyViewTest, ASearchIsLaidOutBeforeTheEventLoopRunsAgain)
{
    auto& view = open();
    model().setStrategyTab("topics");
    settle();
    ASSERT_NE(explorer(), nullptr);
    const auto rows = explorer()->list().rows;
    ASSERT_GE(rows.size(), 2u);
    // Fewer rows and another topic's card, then no rows and no card, then all of them again.
    for (const std::string& typed : {rows[1].name, std::string("no topic is named like this"), std::string()}) {
        SCOPED_TRACE(typed);
        explorer()->searchField()->setText(QString::fromStdString(typed));
        // Taken before any event is handled. Layout left to a posted event would move widgets
        // during `settle`, and the two lists would differ.
        const auto laidOut = placesAfterASearch(view);
        settle();
        EXPECT_EQ(placesAfterASearch(view), laidOut);
    }
}

TEST_F(StrategyViewTest, ATopicShownAgainAfterASearchIsTakenBackShowsItsCardAsItFirstLooked)
{
    open();
    model().setStrategyTab("topics");
    ASSERT_NE(explorer(), nullptr);
    ASSERT_TRUE(explorer()->detail().has_value());
    const std::string first = explorer()->detail()->id;
    // A `QPointer` turns null when its widget is deleted, so the checks below can tell a card that
    // was only hidden from one that was rebuilt.
    const QPointer<RowList> pages = explorer()->detailPages();
    ASSERT_TRUE(pages);
    // Needed for the next step: a list that fits its card could not be moved off the top.
    ASSERT_TRUE(pages->scrolls());
    pages->scrollTo(44);
    const auto rows = explorer()->list().rows;
    const auto other =
        std::find_if(rows.begin(), rows.end(), [&](const topicstab::TopicRow& row) { return row.id != first; });
    // Searching for another topic must push the first one's card aside, so a second topic has to
    // exist.
    ASSERT_NE(other, rows.end());

    explorer()->searchField()->setText(QString::fromStdString(other->name));
    settle();
    ASSERT_TRUE(explorer()->detail().has_value());
    ASSERT_NE(explorer()->detail()->id, first);
    ASSERT_TRUE(pages);
    // Still alive but out of sight while the other topic's card is shown.
    EXPECT_FALSE(pages->isVisible());

    explorer()->searchField()->setText({});
    settle();
    ASSERT_TRUE(explorer()->detail().has_value());
    EXPECT_EQ(explorer()->detail()->id, first);
    ASSERT_TRUE(pages);
    // The same widget comes back rather than a new one that looks alike.
    EXPECT_EQ(explorer()->detailPages(), pages.data());
    EXPECT_TRUE(pages->isVisible());
    // The scroll to 44 must not survive: a reused card starts from the top again.
    EXPECT_EQ(pages->offset(), 0);
}

TEST_F(StrategyViewTest, OverviewCardsOpenTheirTabsAndAnUnknownTabShowsTheOverview)
{
    auto& view = open();
    model().setStrategyTab("no such tab");
    EXPECT_EQ(view.shownTab(), "overview");
    std::vector<std::string> opened;
    for (std::size_t card = 0; card < 4; ++card) {
        // The last click left for another tab, so each pass goes back and takes the cards from the
        // current overview.
        model().setStrategyTab("overview");
        auto* overview = dynamic_cast<OverviewTabView*>(view.tabView());
        ASSERT_NE(overview, nullptr);
        ASSERT_EQ(overview->cards().size(), 4u);
        QTest::mouseClick(overview->cards()[card], Qt::LeftButton);
        opened.push_back(view.shownTab());
        EXPECT_EQ(model().strategyTab(), view.shownTab());
    }
    // The second and third cards both open the publishing tab.
    EXPECT_EQ(opened, (std::vector<std::string>{"topics", "publishing", "publishing", "funnel"}));
}

// The invitation's eye sits on a rounded soft accent backdrop, and its sentence keeps to two
// lines however narrow the card, ending in an ellipsis when it goes on.
TEST_F(StrategyViewTest, TheInvitationsIconHasItsBackdropAndItsTextTwoLines)
{
    auto& view = open();
    auto* overview = dynamic_cast<OverviewTabView*>(view.tabView());
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(overview->calloutIcon(), nullptr);
    ASSERT_NE(overview->calloutText(), nullptr);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        QImage icon(overview->calloutIcon()->size(), QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        // Draws only children and the widget's own painting, so the corners show whether the
        // backdrop is rounded and not what lies behind it.
        overview->calloutIcon()->render(&icon, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(icon.size(), QSize(40, 40));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the corners are rounded";
        const QColor soft = Studio::red.soft.resolve(appearance);
        // Halfway across and three points down: inside the backdrop, away from the rounded
        // corners.
        const QColor backdrop = icon.pixelColor(20, 3);
        EXPECT_NEAR(backdrop.alphaF(), soft.alphaF(), 0.02);
        // Looser than the check on opacity, because colours stored multiplied by a low alpha in
        // eight bits lose precision when divided back.
        EXPECT_NEAR(backdrop.redF(), soft.redF(), 0.04);
        EXPECT_NEAR(backdrop.greenF(), soft.greenF(), 0.04) << "premultiplied at a low opacity";
    }
    Theme::instance().setForcedAppearance(std::nullopt);

    StyledText& text = *overview->calloutText();
    EXPECT_EQ(text.maximumLines(), 2);
    // At this width the sentence does not have to wrap, which gives the height of a single line to
    // compare with.
    const int oneLine = text.heightForWidth(4000);
    text.setFixedWidth(120);
    // Half the width would need more lines, so equal heights mean that both have reached the
    // limit.
    EXPECT_EQ(text.heightForWidth(120), text.heightForWidth(60)) << "never more than two lines";
    EXPECT_GT(text.heightForWidth(120), oneLine);
    text.resize(120, text.heightForWidth(120));
    EXPECT_TRUE(text.shortened());
}

// A selection click (a source chip, a topic row, a stage) eases its new look in along the 0.18 s
// spring; a card click and the topic ranking's jump open their tab along the 0.28 s one. Under
// reduced motion each change shows at once.
TEST_F(StrategyViewTest, SelectionClicksAndJumpsEaseInUnlessMotionIsReduced)
{
    for (const bool motion : {true, false}) {
        Theme::instance().setReduceMotion(!motion);
        auto& view = open();
        QWidget& area = *view.findChild<CardScroll*>()->viewport();
        // Tells whether a fade is running on `area` and follows `spring`, and then finishes it.
        // With no fading picture it returns false, which is the result expected under reduced
        // motion.
        const auto fadingAlong = [&](Spring spring) {
            auto* picture = area.findChild<FadingPicture*>(QString(), Qt::FindDirectChildrenOnly);
            if (!picture) return false;
            // Half the response in: a 0.18 s fade is further along than a 0.28 s one.
            auto* progress = picture->findChild<SpringAnimation*>();
            // Sets the animation's clock by hand to 90 ms, so the reading does not depend on how
            // fast the test runs.
            progress->setCurrentTime(90);
            const double faded = picture->faded();
            // Far past the end, so the fade finishes. Sending the deferred deletes then removes
            // its picture, and the next click is judged by its own fade alone.
            progress->setCurrentTime(5000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The same 90 ms in seconds: where the spring stands on its way from 0 to 1.
            const double expected = spring.at(0, 1, 0, 0.09).position;
            return std::abs(faded - expected) < 0.02;
        };
        const auto settleFades = [&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

        model().setStrategyTab("overview");
        auto* overview = dynamic_cast<OverviewTabView*>(view.tabView());
        ASSERT_NE(overview, nullptr);
        QTest::mouseClick(overview->cards()[0], Qt::LeftButton);
        EXPECT_EQ(view.shownTab(), "topics");
        // Compared with `motion` itself, so one line covers both passes: a fade on the right
        // spring, or none at all.
        EXPECT_EQ(fadingAlong(Motion::standard), motion) << "card click, motion " << motion;

        ASSERT_NE(explorer(), nullptr);
        ASSERT_GE(explorer()->chips().size(), 2u);
        QTest::mouseClick(explorer()->chips()[1], Qt::LeftButton);
        // Asks for the chips again after the click instead of holding on to the one that was
        // clicked.
        EXPECT_EQ(view.filters().source, explorer()->chips()[1]->chip().source);
        EXPECT_EQ(fadingAlong(Motion::small), motion) << "source chip, motion " << motion;

        ASSERT_GT(explorer()->topicRows()->count(), 0);
        ASSERT_GT(explorer()->topicRows()->count(), 1);
        clickRow(*explorer()->topicRows(), 1);
        EXPECT_TRUE(view.filters().selected);
        EXPECT_EQ(fadingAlong(Motion::small), motion) << "topic row, motion " << motion;

        model().setStrategyTab("funnel");
        // Choosing the tab through the model takes the route without a fade, unlike the card click
        // above.
        EXPECT_FALSE(fading(area)) << "a tab chosen in the tab bar shows at once";
        auto* funnel = dynamic_cast<FunnelTabView*>(view.tabView());
        ASSERT_NE(funnel, nullptr);
        QTest::mouseClick(funnel->stageButtons()[1], Qt::LeftButton);
        EXPECT_EQ(fadingAlong(Motion::small), motion) << "stage, motion " << motion;

        model().setStrategyTab("publishing");
        auto* publishing = dynamic_cast<PublishingTabView*>(view.tabView());
        ASSERT_NE(publishing, nullptr);
        ASSERT_FALSE(publishing->rankingLists().empty());
        ASSERT_GT(publishing->rankingLists().front()->count(), 0);
        clickRow(*publishing->rankingLists().front(), 0);
        EXPECT_EQ(view.shownTab(), "topics");
        // The jump has to widen the topic filter to "all", not just change the tab.
        EXPECT_EQ(view.filters().topicFilter, "all");
        EXPECT_EQ(fadingAlong(Motion::standard), motion) << "ranking jump, motion " << motion;
        settleFades();
    }
}

TEST_F(StrategyViewTest, AddFirstShowAllOpensTheirTopicsOnTheTopicsTab)
{
    auto& view = open();
    // The comparison comes first because the topics to add are those of the other site.
    compareWith(rivalCrawl);
    auto* overview = dynamic_cast<OverviewTabView*>(view.tabView());
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(overview->addFirst(), nullptr);
    auto buttons = overview->addFirst()->findChildren<QAbstractButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    // The last button found in the card is the one that shows all.
    QTest::mouseClick(buttons.back(), Qt::LeftButton);
    EXPECT_EQ(view.shownTab(), "topics");
    EXPECT_EQ(view.filters().topicFilter, "theirs");
}

TEST_F(StrategyViewTest, APageRowOpensTheInspector)
{
    auto& view = open();
    model().setStrategyTab("funnel");
    auto* funnel = dynamic_cast<FunnelTabView*>(view.tabView());
    ASSERT_NE(funnel, nullptr);
    ASSERT_NE(funnel->stagePages(), nullptr);
    ASSERT_GT(funnel->stagePages()->count(), 0);
    clickRow(*funnel->stagePages(), 0);
    EXPECT_EQ(model().route().screen(), Route::Screen::inspector);
    // `rfind` with position 0 tests only the start of the text, so this reads as "starts with".
    EXPECT_EQ(model().route().address().rfind("https://garden.example/", 0), 0u) << model().route().address();
}

TEST_F(StrategyViewTest, OnlyWebAddressesReachTheBrowser)
{
    auto& view = open();
    std::vector<std::string> opened;
    // Takes the place of the real opener, so no browser starts and each address let through is
    // recorded.
    view.setLinkOpener([&](const std::string& address) { opened.push_back(address); });
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://garden.example/roses", true}, {"http://garden.example/a?b=1", true},
        {"HTTPS://garden.example/", true},      {"about:blank", false},
        {"javascript:alert(1)", false},         {"file:///etc/passwd", false},
        {"ftp://garden.example/", false},       {"", false},
        {"/relative/path", false},
    };
    for (const auto& [address, opens] : cases) {
        opened.clear();
        view.openLink(address);
        // The upper-case scheme must open as well, while an empty address and a relative path must
        // not.
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << address;
    }
    // A gap row's example link goes the same way.
    compareWith(rivalCrawl);
    auto* overview = dynamic_cast<OverviewTabView*>(view.tabView());
    ASSERT_NE(overview, nullptr);
    auto* list = gapcards::topicGapList(overview->addFirst());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    opened.clear();
    const QRectF row = list->rowRect(0);
    // The area is measured from the row's own corner, as `clickRow` expects. A click elsewhere in
    // the row would not test the link.
    clickRow(*list, 0, gapcards::exampleArea(row.width(), row.height()).center());
    ASSERT_EQ(opened.size(), 1u);
    // The example must be a page of the compared site, not of the open one.
    EXPECT_EQ(opened.front().rfind("https://rival.example/", 0), 0u) << opened.front();
}

TEST_F(StrategyViewTest, CSVExportWritesTheTabThroughTheSaveDialog)
{
    auto& view = open();
    compareWith(rivalCrawl);
    model().setStrategyTab("topics");
    const QString path = QString::fromStdString((shell_->folder.path() / "topics.csv").string());
    QString suggested;
    // Stands in for the save dialog and remembers the name it was offered.
    view.setSaveChooser([&](const QString& name) -> std::optional<QString> {
        suggested = name;
        return path;
    });
    const auto plan = strategycsv::plan(view.loaded(), "topics");
    ASSERT_TRUE(plan.has_value());
    // Worked out from the same loaded data before the export, so the file is compared with the
    // whole expected text.
    const std::string expected = strategycsv::file(plan->kind, view.loaded());
    view.exportCSV();
    EXPECT_EQ(suggested.toStdString(), plan->name);
    // The file is written after `exportCSV` returns; reading before `saved` is set could find it
    // missing or half written.
    ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), expected);
    // Lines end in a bare line feed, with no carriage return anywhere.
    EXPECT_EQ(expected.find('\r'), std::string::npos);

    // A dismissed dialog writes nothing.
    model().dismissExport();
    // Clears away the first export's file, so that one found at the end could only come from the
    // second call.
    QFile::remove(path);
    // An empty optional is how the chooser reports a dismissed dialog.
    view.setSaveChooser([](const QString&) { return std::optional<QString>(); });
    view.exportCSV();
    // Waits a little, so that an export begun by mistake would have time to show itself.
    test::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(model().exportActivity().has_value());
    EXPECT_FALSE(QFile::exists(path));
}

// The Topics tab's file holds every topic of the site, whatever its search box lets through.
TEST_F(StrategyViewTest, TheTopicsFileHoldsEveryTopicWithASearchTyped)
{
    auto& view = open();
    model().setStrategyTab("topics");
    ASSERT_NE(explorer(), nullptr);
    // Counted before the search, to know afterwards how many topics it hides.
    const auto listed = explorer()->list().rows.size();
    explorer()->searchField()->setText(QStringLiteral("roses"));
    ASSERT_LT(explorer()->list().rows.size(), listed) << "the search hides topics";
    const QString path = QString::fromStdString((shell_->folder.path() / "searched-topics.csv").string());
    view.setSaveChooser([&](const QString&) -> std::optional<QString> { return path; });
    view.exportCSV();
    ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::string text = written.readAll().toStdString();
    EXPECT_EQ(text, strategycsv::file(strategycsv::Kind::topics, view.loaded()));
    // A byte-order mark would come before the header, and the text would then not start with
    // "Topic,".
    EXPECT_TRUE(text.starts_with("Topic,")) << "no byte-order mark";
    std::size_t withPages = 0;
    for (const auto& topic : view.loaded().data->topics) {
        // Topics without pages are not looked for, as the file is not required to list them here.
        if (topic.pages.empty()) continue;
        ++withPages;
        // The line feed before and the comma after tie the quoted name to the first field of a
        // row, so a name inside another column does not count.
        EXPECT_NE(text.find("\n\"" + topic.name + "\","), std::string::npos) << topic.name;
    }
    // Keeps the loop from passing on too few topics. If 12 were listed and 2 still shown, 10 would
    // be hidden, and more than 10 names must have been found.
    EXPECT_GT(withPages, listed - explorer()->list().rows.size());
}

} // namespace
} // namespace talvix
