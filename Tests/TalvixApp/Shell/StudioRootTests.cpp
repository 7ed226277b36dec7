/*
 * Drives a StudioRoot over a seeded CrawlModel and checks that changes to the model show as the
 * right screen, dialog or cover, and that closing a dialog writes back to the model. The fixture
 * gives each test a fresh database, model and widget; a test then sets a route or a pending
 * property and reads the outcome through routedArea() or presentations(). Work that goes through
 * the store needs shell.settle() before its result is read, while routes and dialogs are checked
 * right after the setter. Replaced screens go by deferred deletion, so tests hold them in a
 * QPointer and flush that queue to see them gone. The last two tests do without the fixture, for a
 * model that could not start and for the error view alone.
 */
#include "TalvixApp/Shell/DelayedLoading.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StartupErrorView.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Shell/WindowPresentations.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/StudioTesting.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/AIVisibility/AIVisibilityView.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Compare/CompareView.h"
#include "TalvixApp/Screens/Content/ContentView.h"
#include "TalvixApp/Screens/History/HistoryView.h"
#include "TalvixApp/Screens/Images/ImagesView.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"
#include "TalvixApp/Screens/Issues/IssuesView.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/Outbound/OutboundView.h"
#include "TalvixApp/Screens/SitemapsAndRobots/SitemapsView.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Screens/PageSpeed/PageSpeedView.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/Overview/OverviewView.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/ProjectSettings/ProjectSettingsSheet.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Screen = Route::Screen;

// The order of the members matters: shell comes first because model refers into it, and root,
// declared last, is destroyed while the model it watches still exists. ShellModel's openLastCrawl
// stays at its default of false, so a test that needs an open crawl opens one itself.
class StudioRootTest : public ::testing::Test {
protected:
    test::ShellModel shell{test::seedSmallCrawls};
    CrawlModel& model = shell.model();
    StudioRoot root{model};

    // Asked anew on each call, since a route change can replace the widget. A plain pointer kept
    // across such a change may dangle.
    QWidget* screen() const { return root.routedArea()->screen(); }
    void SetUp() override
    {
        // Sized before it is shown, so the first layout already has the final width.
        root.resize(1280, 800);
        root.show();
    }
};

TEST_F(StudioRootTest, EveryRouteBuildsItsScreenAfresh)
{
    // No route has been set yet: with no crawl open, the model starts on the new-crawl form.
    EXPECT_NE(dynamic_cast<NewCrawlView*>(screen()), nullptr);
    model.setRoute(Screen::live);
    EXPECT_NE(dynamic_cast<LiveCrawlView*>(screen()), nullptr);
    model.setRoute(Screen::overview);
    EXPECT_NE(dynamic_cast<OverviewView*>(screen()), nullptr);
    model.setRoute(Screen::siteMap);
    EXPECT_NE(dynamic_cast<SiteMapScreen*>(screen()), nullptr);
    model.setRoute(Screen::speed);
    EXPECT_NE(dynamic_cast<PageSpeedView*>(screen()), nullptr);
    model.setRoute(Screen::ai);
    EXPECT_NE(dynamic_cast<AIVisibilityView*>(screen()), nullptr);
    model.setRoute(Screen::content);
    EXPECT_NE(dynamic_cast<ContentView*>(screen()), nullptr);
    model.setRoute(Screen::pages);
    EXPECT_NE(dynamic_cast<PagesView*>(screen()), nullptr);
    model.setRoute(Screen::outbound);
    EXPECT_NE(dynamic_cast<OutboundView*>(screen()), nullptr);
    model.setRoute(Screen::sitemaps);
    EXPECT_NE(dynamic_cast<SitemapsView*>(screen()), nullptr);
    model.setRoute(Screen::images);
    EXPECT_NE(dynamic_cast<ImagesView*>(screen()), nullptr);
    model.setRoute(Screen::issues);
    EXPECT_NE(dynamic_cast<IssuesView*>(screen()), nullptr);
    model.setRoute(Screen::compare);
    EXPECT_NE(dynamic_cast<CompareView*>(screen()), nullptr);
    model.setRoute(Screen::history);
    EXPECT_NE(dynamic_cast<HistoryView*>(screen()), nullptr);
    model.setRoute(Screen::toolkit);
    EXPECT_NE(dynamic_cast<ToolkitView*>(screen()), nullptr);
    model.setRoute(Screen::strategy);
    // Strategy and competitors share one view class, so the type alone cannot tell them apart; the
    // flag and the title do. This is an ASSERT because the next lines dereference the cast.
    ASSERT_NE(dynamic_cast<StrategyView*>(screen()), nullptr);
    EXPECT_FALSE(dynamic_cast<StrategyView*>(screen())->competitors());
    EXPECT_EQ(dynamic_cast<StrategyView*>(screen())->titleText(), "Content strategy");
    model.setRoute(Screen::competitors);
    ASSERT_NE(dynamic_cast<StrategyView*>(screen()), nullptr);
    EXPECT_TRUE(dynamic_cast<StrategyView*>(screen())->competitors());
    EXPECT_EQ(dynamic_cast<StrategyView*>(screen())->titleText(), "Competitor analysis");

    // Both routes name the inspector and differ in the address alone, which is enough for a new
    // widget: the view for /a is not reused for /b.
    model.setRoute(Route::inspector("https://shop.example/a"));
    QPointer<QWidget> first = screen();
    model.setRoute(Route::inspector("https://shop.example/b"));
    // The screen left goes once the event loop is back.
    EXPECT_TRUE(first->isHidden());
    // Sends the queued deletions by hand, as no event loop runs here to come back to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(dynamic_cast<InspectorView*>(screen())->url(), "https://shop.example/b");
}

// A screen built for a route takes the area's size before it is first laid out: it is never laid
// out, card by card, for a size of its own choosing on the way.
TEST_F(StudioRootTest, ANewScreenIsOnlyEverTheAreasSize)
{
    model.open(model.sessions().front());
    shell.settle();
    // Notes every size given to a direct child of the area, keyed by the widget, so that sizes
    // taken while setRoute() is still running are kept too. Resizes deeper inside a screen have
    // another parent and are passed over. Returning false lets each event go on to its receiver.
    struct Sizes : QObject {
        QWidget* area = nullptr;
        std::map<QObject*, std::vector<QSize>> seen;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Resize && object->parent() == area)
                seen[object].push_back(static_cast<QResizeEvent*>(event)->size());
            return false;
        }
    } sizes;
    sizes.area = root.routedArea();
    // Installed on the application because the screens to watch do not exist yet; a filter on the
    // screen itself could be added only after its first resize.
    QApplication::instance()->installEventFilter(&sizes);
    for (const Screen route : {Screen::pages, Screen::overview, Screen::issues, Screen::live}) {
        model.setRoute(route);
        shell.settle();
        // Without this check operator[] below would add an empty list for an unseen screen, and
        // the loop would pass with nothing compared.
        ASSERT_TRUE(sizes.seen.contains(screen()));
        const QSize area = root.routedArea()->size();
        for (const QSize& size : sizes.seen[screen()])
            EXPECT_EQ(size, area) << static_cast<int>(route) << ": " << size.width() << " x " << size.height();
    }
    QApplication::instance()->removeEventFilter(&sizes);
}

TEST_F(StudioRootTest, MoreSettingsOnTheNewCrawlScreenOpensTheSettings)
{
    QSignalSpy asked(&root, &StudioRoot::settingsRequested);
    // A screen built afresh after a route change is connected too.
    model.setRoute(Screen::live);
    // The fixture began on this form, so going to live and back yields a second NewCrawlView, the
    // one whose signal is tested.
    model.setRoute(Screen::newCrawl);
    QAbstractButton* more = nullptr;
    for (auto* button : screen()->findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == "More settings") more = button;
    }
    // Stays null when no button carries that accessible name; if several did, the last one found
    // would be used.
    ASSERT_NE(more, nullptr);
    more->click();
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(StudioRootTest, TheComparisonIsRebuiltForAnotherOpenCrawl)
{
    model.open(model.sessions().front());
    shell.settle();
    model.setRoute(Screen::compare);
    QPointer<QWidget> first = screen();
    ASSERT_NE(dynamic_cast<CompareView*>(first.data()), nullptr);
    // Setting the same route again with the same crawl open keeps the widget, so a comparison in
    // use is not thrown away.
    model.setRoute(Screen::compare);
    EXPECT_EQ(screen(), first.data());
    // Three crawls are seeded, so front() and back() are different ones.
    model.open(model.sessions().back());
    shell.settle();
    model.setRoute(Screen::compare);
    // The first comparison is only queued for deletion when it is replaced, so the queue is
    // flushed before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(StudioRootTest, DeleteCrawlsAsksFirstAndCancelLeavesEverything)
{
    // Two of the three seeded crawls belong to shop.example, which gives the plural wording: "all
    // 2 scans" in the title and "2 Crawls" on the button.
    std::vector<CrawlSession> shop;
    for (const auto& session : model.sessions())
        if (session.seed == "https://shop.example/") shop.push_back(session);
    ASSERT_EQ(shop.size(), 2u);
    // Setting the property is all it takes to open the question; nothing is deleted until the
    // confirm button is pressed.
    model.setPendingDelete(shop);
    EXPECT_EQ(root.deleteTitle(), "Delete all 2 scans of shop.example?");
    auto* dialog = dynamic_cast<ConfirmationDialog*>(root.presentations()->dialogFor(ModelField::pendingDelete));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), root.deleteTitle());
    EXPECT_EQ(dialog->confirmButton()->text(), "&Delete 2 Crawls");

    dialog->cancelButton()->click();
    EXPECT_TRUE(model.pendingDelete().empty());
    // Gives a deletion started by mistake the time to reach the session list, so that the count of
    // 3 means something.
    shell.settle();
    EXPECT_EQ(model.sessions().size(), 3u);

    model.setPendingDelete({shop.front()});
    // Looked up again because the first dialog was closed by Cancel and its pointer is no longer
    // good.
    dialog = dynamic_cast<ConfirmationDialog*>(root.presentations()->dialogFor(ModelField::pendingDelete));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), "&Delete Crawl");
    dialog->confirmButton()->click();
    EXPECT_TRUE(model.pendingDelete().empty());
    shell.settle();
    // One crawl of the three was named, so two remain, the other shop.example crawl among them.
    EXPECT_EQ(model.sessions().size(), 2u);
}

TEST_F(StudioRootTest, DeleteProjectNamesItsCrawlCount)
{
    model.setPendingDeleteProject(std::string("blog.example"));
    auto* dialog = dynamic_cast<ConfirmationDialog*>(root.presentations()->dialogFor(ModelField::pendingDeleteProject));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Delete the blog.example project?");
    EXPECT_TRUE(dialog->message().startsWith("1 scan and the project\u2019s client details"));
    EXPECT_EQ(dialog->confirmButton()->text(), "&Delete Project and All Its Scans");
    // Leaves by reject(), the path Escape takes in a QDialog, rather than by a button.
    dialog->reject();
    EXPECT_FALSE(model.pendingDeleteProject());
    // Clearing the property from elsewhere closes the dialog too.
    model.setPendingDeleteProject(std::string("blog.example"));
    ASSERT_NE(root.presentations()->dialogFor(ModelField::pendingDeleteProject), nullptr);
    model.setPendingDeleteProject(std::nullopt);
    EXPECT_EQ(root.presentations()->dialogFor(ModelField::pendingDeleteProject), nullptr);
}

// Each dialog is left in a different way: close() as from the window frame, reject() as from
// Escape, and the alert's own button. Whichever is used, the property that opened the dialog has
// to be cleared, or the model would go on saying that it is open.
TEST_F(StudioRootTest, SheetsAndTheErrorAlertResetTheirPropertyWhenClosed)
{
    model.setEditingProject(std::string("shop.example"));
    QDialog* sheet = root.presentations()->dialogFor(ModelField::editingProject);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<ProjectSettingsSheet*>()->key(), "shop.example");
    sheet->close();
    EXPECT_FALSE(model.editingProject());

    model.setShowingHistory(true);
    ASSERT_NE(root.presentations()->dialogFor(ModelField::showingHistory), nullptr);
    root.presentations()->dialogFor(ModelField::showingHistory)->reject();
    EXPECT_FALSE(model.showingHistory());

    // The text of an error is shown as it is, markup and all.
    model.setError(std::string("<b>Disk</b> full"));
    auto* alert = dynamic_cast<ConfirmationDialog*>(root.presentations()->dialogFor(ModelField::error));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Kelmar");
    EXPECT_EQ(alert->message(), "<b>Disk</b> full");
    // A QLabel left at its default text format would detect the tags and show "Disk" in bold,
    // dropping the markup from the message.
    EXPECT_EQ(alert->findChild<QLabel*>("message")->textFormat(), Qt::PlainText);
    alert->confirmButton()->click();
    EXPECT_FALSE(model.error());
}

// Return in the links sheet's filter box keeps the sheet open, filtered, with the keyboard in
// the box; it is not the sheet's "Done".
TEST_F(StudioRootTest, ReturnInTheLinksFilterKeepsTheSheetOpen)
{
    model.open(model.sessions().front());
    shell.settle();
    // The seed of the open crawl serves as the page whose links are listed, so a session must be
    // there before it is dereferenced.
    ASSERT_TRUE(model.session());
    model.setLinksPage(model.session()->seed);
    QDialog* dialog = root.presentations()->dialogFor(ModelField::linksPage);
    ASSERT_NE(dialog, nullptr);
    auto* sheet = dialog->findChild<LinksSheet*>();
    ASSERT_NE(sheet, nullptr);
    dialog->activateWindow();
    // Keyboard focus is given only inside an active window; without this wait the hasFocus() check
    // at the end could fail for reasons of timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    shell.settle();
    QLineEdit& filter = sheet->search().edit();
    filter.setFocus(Qt::MouseFocusReason);
    // Text that matches no link, so the sheet has to stay open even with nothing left to list.
    QTest::keyClicks(&filter, QStringLiteral("nothing like it"));
    QTest::keyClick(&filter, Qt::Key_Return);
    // The keypad's key is a separate code, Key_Enter, and a QDialog presses its default button for
    // either, so both are tried.
    QTest::keyClick(&filter, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::qWait(300); // a button pressed by its shortcut is released a moment later
    ASSERT_TRUE(model.linksPage()) << "closed";
    // The same dialog object, not one that was closed and opened again.
    EXPECT_EQ(root.presentations()->dialogFor(ModelField::linksPage), dialog);
    EXPECT_EQ(sheet->search().text(), "nothing like it");
    EXPECT_TRUE(filter.hasFocus());
}

TEST_F(StudioRootTest, OpeningACrawlCoversTheScreensOnlyWhileItLoads)
{
    EXPECT_EQ(RoutedArea::openingText("https://www.shop.example/x"), "Opening www.shop.example\u2026");
    EXPECT_EQ(RoutedArea::openingText("no host"), "Opening no host\u2026");
    model.open(model.sessions().front());
    // Read before settle(), while the opening is still under way: the cover exists at once but
    // does not show yet, so a quick load does not flash it.
    ASSERT_NE(root.routedArea()->loading(), nullptr);
    EXPECT_FALSE(root.routedArea()->loading()->shown());
    shell.settle();
    EXPECT_EQ(root.routedArea()->loading(), nullptr);
}

// The model is built by hand because ShellModel writes its preferences and database before the
// model starts, which cannot work in a folder that cannot be made.
TEST(StudioRoot, WithoutItsDatabaseOnlyTheStartupErrorIsShown)
{
    test::TempDir folder;
    // The data folder cannot be made where a file stands.
    std::ofstream(folder.file("data")) << "in the way";
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder.path() / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder.path() / "config").string());
    // The sandbox path is the plain file written above, so creating a directory there fails and
    // the model records a startupError.
    environment.sandbox = QString::fromStdString(folder.file("data").string());
    CrawlModel model(environment, ModelServices{});
    ASSERT_TRUE(model.startupError());

    StudioRoot root(model);
    ASSERT_NE(root.routedArea()->startupError(), nullptr);
    EXPECT_EQ(root.routedArea()->screen(), nullptr);
    EXPECT_EQ(root.routedArea()->startupError()->findChild<QLabel*>("reason")->text(),
              QString::fromStdString(*model.startupError()));
    // A route change must not bring up a screen either, as there is no store behind the model for
    // it to read.
    model.setRoute(Screen::pages);
    EXPECT_EQ(root.routedArea()->screen(), nullptr);
}

// However long the reason (a refusal names both versions and what to do), every line of it shows.
TEST(StudioRoot, TheStartupErrorShowsItsWholeReason)
{
    StartupErrorView view(QString::fromStdString(dataversion::newerFileMessage(9)));
    view.resize(868, 700);
    test::showOffscreen(view);
    QApplication::processEvents();
    const auto* reason = view.findChild<QLabel*>("reason");
    ASSERT_NE(reason, nullptr);
    // heightForWidth() is the height the wrapped text needs at the label's present width; a
    // smaller label would cut off its last lines.
    EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << reason->width();
    // A label squeezed very narrow could still pass the height check with many short lines, so the
    // width has a floor as well.
    EXPECT_GE(reason->width(), 400);
}

} // namespace
} // namespace talvix
