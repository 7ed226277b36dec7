/*
 * Drives a real MainWindow with mouse and keyboard events and checks where they lead: which screen
 * shows, where focus lands, whether a crawl starts and whether the window closes. The fixture
 * seeds a model, shows the window and waits for it to be active, because key events and focus
 * depend on that. Tests that need results call openShop() first; the others begin on the new-crawl
 * form. Starting a crawl and loading rows finish later, so those outcomes are awaited with
 * waitUntil() and not read at once.
 */
#include "TalvixApp/Shell/CloseWhileCrawling.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/NewCrawlButton.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/SidebarNavEntry.h"
#include "TalvixApp/Shell/SidebarScreenList.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/NewCrawl/AddressField.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/OptionRow.h"
#include "TalvixApp/Screens/Pages/PageRowsModel.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace talvix {
namespace {

using Screen = Route::Screen;

// What a desktop sends for a double click: press, release, the double click for the second press,
// release.
void doubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    // By now the double click may have led to another screen. The widget must still exist to take
    // this release, which holds because screens left are hidden first and deleted later.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// The window is declared after the model it shows and is therefore destroyed before it.
class WindowNavigationTest : public ::testing::Test {
protected:
    test::ShellModel shell{test::seedSmallCrawls};
    CrawlModel& model = shell.model();
    MainWindow window{model};

    QWidget* screen() const { return window.root()->routedArea()->screen(); }
    void SetUp() override
    {
        window.resize(1280, 800);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Opens the newer shop.example crawl, the one seeded with pages and issues; the other seeded
    // crawls have none. It is found by id, so the order of the list does not matter.
    void openShop()
    {
        const auto& sessions = model.sessions();
        const auto newest = std::find_if(sessions.begin(), sessions.end(),
                                         [](const CrawlSession& s) { return s.id == test::newestShopCrawl; });
        ASSERT_NE(newest, sessions.end());
        model.open(*newest);
        shell.settle();
    }
    // The sidebar entry that leads to a screen, or null when there is none.
    SidebarNavEntry* entry(Screen screen) const
    {
        for (auto* entry : window.findChildren<SidebarNavEntry*>())
            if (entry->entry().route.screen() == screen) return entry;
        return nullptr;
    }
};

TEST_F(WindowNavigationTest, BackReturnsToTheScreenAsItWasLeft)
{
    openShop();
    model.setRoute(Screen::pages);
    QPointer<PagesView> pages = dynamic_cast<PagesView*>(screen());
    ASSERT_NE(pages, nullptr);
    pages->edit([](PagesViewState& state) { state.search = "about"; });
    // Of the three seeded pages only /about matches the search, and the rows arrive later, so the
    // count is awaited.
    ASSERT_TRUE(test::waitUntil([&] { return pages->rows()->rowCount() == 1; }));

    // One way of going back: the name for the failure trace, and the action performed on the open
    // inspector.
    struct Way {
        const char* name;
        std::function<void(InspectorView&)> press;
    };
    // Three of the ways act on the inspector itself; Alt+Left is sent to the window, which has to
    // handle it whatever screen is showing.
    const std::vector<Way> ways{
        {"the back arrow", [](InspectorView& view) { view.findChild<QAbstractButton*>("back")->click(); }},
        {"Escape", [](InspectorView& view) { QTest::keyClick(&view, Qt::Key_Escape); }},
        {"Alt+Left", [this](InspectorView&) { QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier); }},
        {"the mouse's back button", [](InspectorView& view) { QTest::mouseClick(&view, Qt::BackButton); }},
    };
    // Each round begins on the list that the previous one returned to, so the same PagesView has
    // to survive all four trips.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A real double click: the table it lands on is left while the click still runs in it.
        QTableView* table = pages->table();
        doubleClick(table->viewport(), table->visualRect(pages->rows()->index(0, 0)).center());
        ASSERT_EQ(model.route(), Route::inspector("https://shop.example/about"));
        auto* inspector = dynamic_cast<InspectorView*>(screen());
        ASSERT_NE(inspector, nullptr);
        EXPECT_EQ(inspector->findChild<QAbstractButton*>("back")->accessibleName(), "Back to Pages");
        // Lets whatever the double click left in the queue finish before the way back is tried.
        QApplication::processEvents();
        way.press(*inspector);
        // The list is the same widget as before, not a new one with its state copied, so its
        // search and its single row are still there.
        ASSERT_FALSE(pages.isNull());
        EXPECT_EQ(screen(), pages.data());
        EXPECT_EQ(model.route(), Route(Screen::pages));
        EXPECT_EQ(pages->view().search, "about");
        EXPECT_EQ(pages->rows()->rowCount(), 1);
    }
}

// Going from one main screen to another does not keep the old one, unlike the list behind an
// inspector. It is hidden at once but deleted later, since the event that caused the change may
// still be running inside it.
TEST_F(WindowNavigationTest, AScreenLeftLivesUntilTheEventThatLeftItIsOver)
{
    openShop();
    model.setRoute(Screen::siteMap);
    QPointer<QWidget> left = screen();
    model.setRoute(Screen::issues);
    ASSERT_FALSE(left.isNull());
    EXPECT_TRUE(left->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
}

TEST_F(WindowNavigationTest, AClickOnATabLeavesFocusNowhereVisible)
{
    openShop();
    model.setRoute(Screen::siteMap);
    auto* modes = screen()->findChild<Segmented*>();
    ASSERT_NE(modes, nullptr);
    // Where the window's first focus lands: the sidebar's first control.
    window.root()->sidebar()->newCrawlButton()->setFocus(Qt::OtherFocusReason);
    // Clicks the second segment, as segments count from 0. The rectangle has fractional
    // coordinates, hence toPoint().
    QTest::mouseClick(modes, Qt::LeftButton, {}, modes->segmentRect(1).center().toPoint());
    // Focus may rest on nothing or on one of the two plain containers; on a control such as the
    // new-crawl button, the next press of Space would set it off.
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == nullptr || focused == window.root() || focused == window.root()->routedArea())
        << focused->metaObject()->className();
    // Space then presses nothing: the results stay.
    QTest::keyClick(focused ? focused : &window, Qt::Key_Space);
    EXPECT_EQ(model.route(), Route(Screen::siteMap));
}

TEST_F(WindowNavigationTest, ReturnActivatesTheFocusedControl)
{
    openShop();
    SidebarNavEntry* pages = entry(Screen::pages);
    ASSERT_NE(pages, nullptr);
    pages->setFocus(Qt::TabFocusReason);
    // Return has to work like a click here, although a Qt button by itself answers to Space.
    QTest::keyClick(pages, Qt::Key_Return);
    EXPECT_EQ(model.route(), Route(Screen::pages));

    // On the new-crawl form, Return in a check box presses the start button.
    model.setRoute(Screen::newCrawl);
    auto* form = dynamic_cast<NewCrawlView*>(screen());
    ASSERT_NE(form, nullptr);
    model.setUrlInput("shop.example");
    auto* option = form->findChild<OptionRow*>();
    ASSERT_NE(option, nullptr);
    // Remembered because Return must start the crawl without also switching the option it was
    // pressed in.
    const bool checked = option->isChecked();
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Return);
    EXPECT_EQ(option->isChecked(), checked);
    // The crawl becomes active some time after the key press, so the state is awaited.
    ASSERT_TRUE(test::waitUntil([&] { return model.active(); }));
}

TEST_F(WindowNavigationTest, ADoubleClickOnStartBeginsOneCrawlAndSaysNothing)
{
    auto* form = dynamic_cast<NewCrawlView*>(screen());
    ASSERT_NE(form, nullptr);
    model.setUrlInput("shop.example");
    QApplication::processEvents();
    StudioButton* start = form->findChild<AddressField*>()->button();
    // Both presses land on the start button, the second possibly before the first has made the
    // crawl active.
    doubleClick(start, start->rect().center());
    ASSERT_TRUE(test::waitUntil([&] { return model.active(); }));
    shell.settle();
    const auto calls = shell.runner().calls();
    // The scripted runner keeps a list of the calls made to it, so a second start would show here
    // as a count of 2.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 1);
    // The surplus click must be dropped quietly, with neither a message on the form nor an error
    // alert.
    EXPECT_FALSE(model.problem().has_value());
    EXPECT_FALSE(model.error().has_value());
}

TEST_F(WindowNavigationTest, ANewCrawlStartsWithoutTheLastCrawlsHighlight)
{
    openShop();
    ASSERT_FALSE(model.groups().empty());
    model.setRoute(Screen::siteMap);
    model.selectIssue(model.groups().front().type);
    model.setRoute(Screen::newCrawl);
    // Moving to the form keeps the selection, which shows that it is the start of the crawl that
    // clears it below.
    ASSERT_TRUE(model.selectedIssue().has_value());
    model.setUrlInput("blog.example");
    model.start();
    ASSERT_TRUE(test::waitUntil([&] { return model.active(); }));
    EXPECT_FALSE(model.selectedIssue().has_value());
    // The map's scene holds a highlight of its own, so it is checked apart from the selected
    // issue.
    EXPECT_FALSE(model.scene().highlight.has_value());
}

// The question names the site with its port: two local sites on one host are two crawls.
TEST_F(WindowNavigationTest, ClosingMidCrawlFirstSaysTheCrawlCanBeResumed)
{
    model.setUrlInput("http://127.0.0.1:8751/");
    model.start();
    ASSERT_TRUE(test::waitUntil([&] { return model.active(); }));
    // The fixture owns the window: a close that goes ahead hides it only.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.close();
    // close() has come back with the window still open: the close is refused until the question is
    // answered. The guarded pointer turns null if the dialog is deleted.
    QPointer<ConfirmationDialog> question = window.closing()->question();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(question->title(), "Quit while crawling 127.0.0.1:8751?");
    EXPECT_EQ(question->message(), "The crawl stops and can be resumed next time.");
    question->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());

    // Cancel must not use up the question; a second close asks again, and this time the answer
    // lets the window go.
    window.close();
    ASSERT_NE(window.closing()->question(), nullptr);
    window.closing()->question()->confirmButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowNavigationTest, ScreenshotsOfTheWayBackAndOfTheNewCrawlForm)
{
    openShop();
    for (const QSize size : {QSize(1120, 720), QSize(1600, 1000)}) {
        window.resize(size);
        // Gives names such as "-1120x720", so the pictures of the two sizes do not overwrite each
        // other.
        const std::string suffix = "-" + std::to_string(size.width()) + "x" + std::to_string(size.height());
        // The inspector's back button names the screen it was opened from, so the site map has to
        // come first.
        model.setRoute(Screen::siteMap);
        model.setRoute(Route::inspector("https://shop.example/about"));
        auto* inspector = dynamic_cast<InspectorView*>(screen());
        ASSERT_NE(inspector, nullptr);
        // Waits for the page's details, so that the picture does not show a half-filled inspector.
        ASSERT_TRUE(test::waitUntil([&] { return inspector->loaded(); }));
        EXPECT_EQ(inspector->findChild<QAbstractButton*>("back")->accessibleName(), "Back to Site map");
        test::captureBothAppearances(window, "inspector-from-site-map" + suffix);
        // The last crawl's map lies behind the form: it shows through neither the switch nor the field.
        model.setRoute(Screen::newCrawl);
        shell.settle();
        test::captureBothAppearances(window, "new-crawl-over-last-map" + suffix);
    }
}

} // namespace
} // namespace talvix
