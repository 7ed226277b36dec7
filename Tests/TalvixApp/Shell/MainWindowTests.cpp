/*
 * Tests the main window as a whole, on a ShellModel that supplies the CrawlModel and, where asked,
 * stored crawls. A test changes the model or triggers a menu command, lets the event loop settle,
 * and then reads the widgets, the window's geometry or the route. Where the window was is kept in
 * the model's preferences, so closing one window and building another on the same model stands for
 * a restart. The look and reduced motion belong to the whole process, so tests that set them clear
 * them at the end.
 */
#include "TalvixApp/Shell/MainMenus.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/ProjectRow.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/SidebarProjects.h"
#include "TalvixApp/Shell/SidebarScreenList.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "../Studio/StudioTesting.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/LiveCrawl/BasicNumbers.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/LiveCrawl/TimingCard.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/OverviewView.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Theme.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Screen = Route::Screen;

using test::outputFolder;

// The window at its default size, once the crawl it opens on has loaded.
void showOpened(MainWindow& window, test::ShellModel& shell)
{
    window.resize(1280, 800);
    window.show();
    // A session alone isn't enough, since it may still be opening. ASSERT_TRUE returns from this
    // helper only: after a timeout the failure is recorded, but the calling test goes on.
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().session() && !shell.model().opening(); }));
    shell.settle();
}

TEST(MainWindow, OpensOnTheNewestStoredCrawlAndIsPictured)
{
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    MainWindow window(model);
    showOpened(window, shell);

    EXPECT_EQ(window.windowTitle(), "Kelmar");
    // boundedTo takes the smaller of each side, so this says that the minimum is at most 1120 ×
    // 720 and lets a small screen lower it.
    EXPECT_EQ(window.minimumSize().boundedTo(QSize(1120, 720)), window.minimumSize());
    EXPECT_EQ(model.session()->id, test::newestShopCrawl);
    EXPECT_EQ(model.route(), Route(Screen::overview));
    EXPECT_NE(dynamic_cast<OverviewView*>(window.root()->routedArea()->screen()), nullptr);
    EXPECT_EQ(window.root()->sidebar()->width(), 252);
    EXPECT_EQ(window.root()->sidebar()->projects()->rows().size(), 2u);

    const QImage picture = window.grab().toImage();
    // A grabbed pixmap is measured in device pixels, so this holds at a scale factor of 1.
    EXPECT_EQ(picture.size(), QSize(1280, 800));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    const QString file = QDir(outputFolder()).filePath("main-window.png");
    EXPECT_TRUE(picture.save(file, "PNG"));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// At the default 1280 × 800 the open crawl's screens and three projects are taller than the
// sidebar: a scroll bar says so and reaches the last project; in a window tall enough there is
// none.
TEST(MainWindow, TheSidebarScrollsWhenItsListIsTallerThanTheWindow)
{
    // The small crawls give two projects; one more site makes the list too tall for the default
    // window.
    test::ShellModel shell(
        [](CrawlStore& store) {
            test::seedSmallCrawls(store);
            store.saveSession(test::storedCrawl("docs-1", "https://docs.example/", 699'000'000));
        },
        true);
    MainWindow window(shell.model());
    showOpened(window, shell);
    const SidebarProjects* projects = window.root()->sidebar()->projects();
    ASSERT_EQ(projects->rows().size(), 3u);
    auto* list = projects->findChild<QScrollArea*>();
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // Lets the scroll take effect before the visible region is read.
    QApplication::processEvents();
    // Whatever comes last in the list, a project row or the open crawl's screens, is reached.
    std::vector<const QWidget*> parts(projects->rows().begin(), projects->rows().end());
    parts.push_back(projects->screenList());
    // geometry() is relative to the parent, so comparing bottoms relies on the rows and the screen
    // list sharing one.
    const QWidget* last = *std::max_element(parts.begin(), parts.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().bottom() < b->geometry().bottom();
    });
    // The visible region is in the widget's own coordinates and is clipped by the scroll area
    // around it. If its bottom equals the widget's, the last row of pixels can be seen.
    EXPECT_EQ(last->visibleRegion().boundingRect().bottom(), last->rect().bottom()) << "the end of the list is reached";

    window.resize(1280, 1400);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible()) << "a list that fits has no scroll bar";
}

// Writes a rectangle in the form the window's frame is stored in, so geometry and preference can
// be compared as text.
std::string textOf(const QRect& rect)
{
    return WindowPlacement::toText({rect.x(), rect.y(), rect.width(), rect.height()});
}

TEST(MainWindow, FitsTheScreenAndComesBackWhereItWas)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        MainWindow window(model);
        window.show();
        // The design's 1120 × 720 is capped to this screen's work area, frame included.
        const auto area = window.workArea();
        // On a screen with less room than 1120 × 720, the side that doesn't fit is cut down to the
        // work area.
        EXPECT_EQ(window.minimumSize(), QSize(std::min(1120, area.width), std::min(720, area.height)));
        EXPECT_TRUE(available.contains(window.geometry())) << textOf(window.geometry()) << " in " << textOf(available);
        // A small step away from where the window opened by itself, so that coming back there
        // can't be mistaken for the default position.
        window.move(window.pos() + QPoint(3, 4));
        left = window.geometry();
        // Closing is what stores the frame. It is read from the preferences below, once the window
        // is gone.
        window.close();
    }
    const auto kept = model.defaults().text(PreferenceKeys::mainWindowFrame);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->toStdString(), textOf(left));

    // At the next launch the window comes back where it was, moved only as far as it takes to
    // lie wholly on the screen; so does a frame from a larger screen.
    for (const QString& remembered : {*kept, QStringLiteral("3000,2000,2560,1440")}) {
        // Set before the window is built, which is when the remembered frame is looked up. The
        // second value starts at 3000, 2000 and is 2560 × 1440, as if kept from a larger screen.
        model.defaults().set(PreferenceKeys::mainWindowFrame, remembered);
        MainWindow window(model);
        const auto area = window.workArea();
        // The expected frame comes from the same WindowPlacement functions, so this checks that
        // the window uses them with the right preferred size, minimum and work area, not their
        // arithmetic.
        const auto expected =
            WindowPlacement::place(WindowPlacement::fromText(remembered.toStdString()), MainWindow::preferredSize,
                                   WindowPlacement::minimum(MainWindow::designedMinimum, area), area);
        EXPECT_EQ(textOf(window.geometry()), WindowPlacement::toText(expected)) << remembered.toStdString();
        EXPECT_TRUE(available.contains(window.geometry())) << remembered.toStdString();
    }
}

TEST(MainWindow, ClosedMaximisedItOpensMaximised)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    QRect normal;
    {
        MainWindow window(model);
        window.show();
        // Read before maximising, since geometry() then gives the maximised frame.
        normal = window.geometry();
        window.showMaximized();
        ASSERT_TRUE(test::waitUntil([&] { return window.isMaximized(); }));
        window.close();
    }
    // The frame kept is the one it had before it was maximised.
    EXPECT_EQ(model.defaults().text(PreferenceKeys::mainWindowFrame)->toStdString(), textOf(normal));
    {
        MainWindow window(model);
        window.show();
        EXPECT_TRUE(window.isMaximized());
        // Closing in the normal state must clear what the first closing stored, so the third
        // window opens unmaximised.
        window.showNormal();
        ASSERT_TRUE(test::waitUntil([&] { return !window.isMaximized(); }));
        window.close();
    }
    MainWindow window(model);
    window.show();
    EXPECT_FALSE(window.isMaximized());
}

// A crawl of a site with a long name, 75 s in and 230 of 912 pages crawled, as the live screen
// shows it. False when the crawl did not start.
bool startLongNamedCrawl(test::ShellModel& shell)
{
    // Returns a bool because gtest's ASSERT macros need a function returning void; callers wrap
    // the call in ASSERT_TRUE. The crawl is started through the model, as the interface would do
    // it.
    CrawlModel& model = shell.model();
    model.setUrlInput("https://www.a-rather-long-shop-name-for-a-small-screen.example/");
    model.start();
    if (!test::waitUntil([&] { return model.active(); })) return false;
    shell.settle();
    MetricSample sample;
    // The numbers add up: 230 crawled, 676 queued and 6 in flight make the 912 discovered.
    sample.t = 75;
    sample.crawled = 230;
    sample.discovered = 912;
    sample.queued = 676;
    sample.inFlight = 6;
    sample.urlsPerSecond = 3.1;
    sample.p50 = 0.21;
    // The sample goes in through the runner as an event, so it takes the path of a real crawl's
    // samples to the model. Settling lets it arrive.
    shell.runner().send(CrawlEvent::sample(sample));
    shell.settle();
    return true;
}

// A 1024 × 700 screen: the live screen of a running crawl fits whole, in both looks.
TEST(MainWindow, TheLiveScreenFitsASmallScreen)
{
    // Before any window is built, because text widths decide whether the layout fits.
    Studio::registerFonts();
    test::ShellModel shell;
    CrawlModel& model = shell.model();
    ASSERT_TRUE(startLongNamedCrawl(shell));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    Theme::instance().setReduceMotion(true); // the figures at rest, not mid-roll
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        MainWindow window(model);
        window.show();
        // The minimum the window takes on such a screen (the test screen is larger).
        const auto least = WindowPlacement::minimum(MainWindow::designedMinimum, {0, 0, 1024, 700});
        // Replaces the minimum the window took from the larger test screen, which would otherwise
        // hold the resize at 1120 × 720.
        window.setMinimumSize(least.width, least.height);
        window.resize(1024, 700);
        ASSERT_TRUE(test::waitUntil([&] { return model.latest().has_value(); }));
        QApplication::processEvents();
        // Qt enlarges a window whose layout needs more room, so an unchanged size is part of the
        // proof. The hints below give the room the content asks for.
        EXPECT_EQ(window.size(), QSize(1024, 700));
        EXPECT_LE(window.minimumSizeHint().width(), 1024);
        EXPECT_LE(window.minimumSizeHint().height(), 700);
        const QString file = QDir(outputFolder())
                                 .filePath(QStringLiteral("live-screen-1024x700-%1.png")
                                               .arg(appearance == Appearance::dark ? "dark" : "light"));
        EXPECT_TRUE(window.grab().toImage().save(file, "PNG"));
    }
    Theme::instance().setForcedAppearance(std::nullopt);
    Theme::instance().setReduceMotion(std::nullopt);
}

// At the smallest window the narrator's bubble never sits over the card after the rail's first
// group: it goes into the rail when the column is too short for it below. A large window keeps it
// below the rail.
TEST(MainWindow, TheLiveNotesNeverCoverACard)
{
    Studio::registerFonts();
    test::ShellModel shell;
    CrawlModel& model = shell.model();
    ASSERT_TRUE(startLongNamedCrawl(shell));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    Theme::instance().setReduceMotion(true);
    struct Case {
        QSize size;
        Detail detail;
        bool below;
    };
    // At 1120 × 720 the notes must move into the rail, at 1600 × 1000 they stay below it, in both
    // levels of detail.
    for (const Case& c : {Case{{1120, 720}, Detail::basic, false}, Case{{1120, 720}, Detail::advanced, false},
                          Case{{1600, 1000}, Detail::basic, true}, Case{{1600, 1000}, Detail::advanced, true}}) {
        const std::string name = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) +
                                 (c.detail == Detail::basic ? "-basic" : "-advanced");
        SCOPED_TRACE(name);
        model.setDetail(c.detail);
        for (const auto appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            MainWindow window(model);
            window.show();
            window.resize(c.size);
            ASSERT_TRUE(test::waitUntil([&] { return model.latest().has_value(); }));
            // Gives the window time to lay itself out at the new size, since whether the notes go
            // into the rail depends on the height there is.
            test::spin(std::chrono::milliseconds(200));
            auto* live = dynamic_cast<LiveCrawlView*>(window.root()->routedArea()->screen());
            ASSERT_NE(live, nullptr);
            ASSERT_TRUE(live->showsNotes());
            // Advanced shows the timing card in the place where basic shows its numbers. The casts
            // give both branches one pointer type.
            QWidget* next = c.detail == Detail::advanced ? static_cast<QWidget*>(live->timingCard())
                                                         : static_cast<QWidget*>(live->basicNumbers());
            ASSERT_NE(next, nullptr);
            // The card and the notes may have different parents, so both are mapped to the window
            // before they are compared.
            const QRect card(next->mapTo(&window, QPoint()), next->size());
            const QRect notes(live->notes().mapTo(&window, QPoint()), live->notes().size());
            EXPECT_FALSE(card.intersects(notes)) << "the card runs on under the notes";
            EXPECT_EQ(live->notesInRail(), !c.below);
            const QString file = QDir(outputFolder())
                                     .filePath(QStringLiteral("live-notes-%1-%2.png")
                                                   .arg(QString::fromStdString(name),
                                                        appearance == Appearance::dark ? "dark" : "light"));
            EXPECT_TRUE(window.grab().toImage().save(file, "PNG"));
        }
    }
    Theme::instance().setForcedAppearance(std::nullopt);
    Theme::instance().setReduceMotion(std::nullopt);
}

// In the smallest window every screen's title shows whole beside its controls, however long its
// subtitle (a large site's counts): the subtitle gives way first.
TEST(MainWindow, ScreenTitlesShowWholeInTheSmallestWindow)
{
    Studio::registerFonts();
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    MainWindow window(model);
    window.resize(MainWindow::designedMinimum.width, MainWindow::designedMinimum.height);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return model.session() && !model.opening(); }));
    shell.settle();
    // If the window had grown past its smallest size, the checks below would pass without testing
    // anything.
    ASSERT_EQ(window.size(), QSize(MainWindow::designedMinimum.width, MainWindow::designedMinimum.height));
    const QString longSubtitle = QStringLiteral("531 URLs \u00B7 72,791 internal links \u00B7 1,234 external links");
    const std::string page = model.session()->seed;
    const struct {
        Route route;
        const char* title;
    } screens[] = {
        {Screen::siteMap, "Site map"},       {Screen::pages, "Pages"},
        {Screen::issues, "Issues"},          {Screen::compare, "Compare crawls"},
        {Screen::outbound, "Outbound links"}, {Screen::images, "Images"},
        {Screen::sitemaps, "Sitemaps & robots.txt"}, {Screen::speed, "Page speed"},
        {Screen::ai, "AI visibility"},       {Screen::toolkit, "Toolkit"},
        {Screen::history, "History"},        {Screen::content, "Duplicates & links"},
        {Screen::strategy, "Content strategy"}, {Screen::competitors, "Competitor analysis"},
        // The inspector names the screen Back leads to, and the page's address gives way.
        {Route::inspector(page), "Competitor analysis"},
    };
    // The order matters for the last row: the inspector shows "Competitor analysis" because that
    // was the screen just before it. A row added between the two changes the title to expect.
    for (const auto& each : screens) {
        SCOPED_TRACE(each.title);
        model.setRoute(each.route);
        shell.settle();
        QWidget* screen = window.root()->routedArea()->screen();
        ASSERT_NE(screen, nullptr);
        auto* bar = screen->findChild<ScreenBar*>();
        ASSERT_NE(bar, nullptr);
        StyledText* title = nullptr;
        for (auto* text : bar->findChildren<StyledText*>()) {
            // The title is found by its exact text. Other visible texts in the bar's leading part
            // become the long subtitle, which puts the title under pressure for room.
            if (text->text() == QString::fromUtf8(each.title)) title = text;
            else if (bar->leading() && bar->leading()->isAncestorOf(text) && text->isVisible()) text->setText(longSubtitle);
        }
        ASSERT_NE(title, nullptr);
        // The new texts need a layout pass before any width means something.
        QApplication::processEvents();
        EXPECT_TRUE(title->isVisible());
        EXPECT_FALSE(title->shortened()) << title->width() << " of " << title->sizeHint().width();
        if (bar->trailing()) {
            const QRect controls(bar->trailing()->mapTo(bar, QPoint(0, 0)), bar->trailing()->size());
            // The controls must end before the side inset, and below they must keep at least the
            // width they need. Otherwise the title could fit at their expense.
            EXPECT_LE(controls.right(), bar->width() - ScreenBar::sideInset);
            EXPECT_GE(controls.width(), bar->trailing()->minimumSizeHint().width());
        }
    }
}

TEST(MainWindow, MenusUseTheInterfacesFace)
{
    Studio::registerFonts();
    test::ShellModel shell;
    MainWindow window(shell.model());
    window.ensurePolished(); // as before it is first shown
    EXPECT_EQ(window.menuBar()->font().family(), Studio::textFamily());
    const auto menus = window.menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    // Menus are windows of their own, so the window's font doesn't settle theirs and each one is
    // checked.
    for (QMenu* menu : menus) {
        menu->ensurePolished(); // as before it first opens
        EXPECT_EQ(menu->font().family(), Studio::textFamily()) << menu->title().toStdString();
    }
}

TEST(MainWindow, MenusFollowTheOpenCrawl)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    MainWindow window(model);
    // Looks the action up at each call, so it reports the state at that moment.
    const auto enabled = [&](ShellCommand command) { return window.menus()->action(command)->isEnabled(); };

    // No crawl open: only the commands that need none.
    EXPECT_TRUE(enabled(ShellCommand::newCrawl));
    EXPECT_TRUE(enabled(ShellCommand::essentials));
    EXPECT_FALSE(enabled(ShellCommand::overview));
    EXPECT_FALSE(enabled(ShellCommand::stop));

    // A stored crawl is open but not running: screens such as Images can be reached, while pausing
    // has nothing to act on.
    model.open(model.sessions().front());
    shell.settle();
    EXPECT_TRUE(enabled(ShellCommand::images));
    EXPECT_FALSE(enabled(ShellCommand::pauseOrResume));
    window.menus()->action(ShellCommand::strategy)->trigger();
    EXPECT_EQ(model.route(), Route(Screen::strategy));

    model.setUrlInput("https://new.example/");
    model.start();
    shell.settle();
    ASSERT_TRUE(model.active());
    EXPECT_TRUE(enabled(ShellCommand::stop));
    // The running crawl has replaced the stored one, and its finished screens are closed until it
    // ends.
    EXPECT_FALSE(enabled(ShellCommand::images));
    // While a crawl runs, the Overview command leads to the live screen instead.
    window.menus()->action(ShellCommand::overview)->trigger();
    EXPECT_EQ(model.route(), Route(Screen::live));
    EXPECT_NE(dynamic_cast<LiveCrawlView*>(window.root()->routedArea()->screen()), nullptr);

    window.menus()->action(ShellCommand::advanced)->trigger();
    EXPECT_EQ(model.detail(), Detail::advanced);
    // Plants a failed start, so that the next command can be seen to clear the message as well as
    // change the route.
    model.setProblem(StartProblem{StartProblem::Kind::unreachable, "new.example", "No response"});
    window.menus()->action(ShellCommand::newCrawl)->trigger();
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(model.route(), Route(Screen::newCrawl));
}

} // namespace
} // namespace talvix
