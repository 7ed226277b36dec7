/*
 * Drives the real sidebar widget over a model with a seeded store and checks what it shows and
 * where its controls lead. A test acts on the model or clicks a control, lets pending work finish
 * with settle(), then reads the widgets. Opening a crawl rebuilds the list of projects, so rows
 * and screen lists are fetched again after each opening. Two tests also save pictures of the
 * sidebar in both appearances to the output folder; they force the shared theme and release it
 * afterwards.
 */
#include "TalvixApp/Shell/NewCrawlButton.h"
#include "TalvixApp/Shell/ProjectRow.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/SidebarFooter.h"
#include "TalvixApp/Shell/SidebarNavEntry.h"
#include "TalvixApp/Shell/SidebarProjects.h"
#include "TalvixApp/Shell/SidebarScreenList.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "../Studio/StudioTesting.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/StoreGate.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using Screen = Route::Screen;

using test::outputFolder;

// Reads the titles from the entry widgets in the order the list holds them, so comparisons cover
// order as well as wording.
std::vector<QString> titles(const SidebarScreenList& list)
{
    std::vector<QString> shown;
    for (const auto* entry : list.entries()) shown.push_back(entry->entry().title);
    return shown;
}

TEST(Sidebar, WithoutSavedCrawlsItSaysSo)
{
    test::ShellModel shell;
    Sidebar sidebar(shell.model());
    sidebar.show();
    const SidebarProjects& projects = *sidebar.projects();
    // isHidden() asks about the widget's own state, whatever its ancestors' visibility.
    EXPECT_TRUE(projects.countLabel()->isHidden());
    EXPECT_TRUE(projects.allScansButton()->isHidden());
    EXPECT_FALSE(projects.emptyText()->isHidden());
    EXPECT_TRUE(projects.rows().empty());
    // The screen list exists only while a project is open, so null is the expected answer here.
    EXPECT_EQ(projects.screenList(), nullptr);
}

// On first launch the heading sits 20 points under the button and the empty text right under
// it, however tall the window: the room below stays empty.
TEST(Sidebar, OnFirstLaunchTheEmptyTextSitsUnderTheHeading)
{
    Studio::registerFonts();
    test::ShellModel shell;
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        // Theme is one instance for the whole process, so the forced appearance would carry over
        // into later tests if it were not reset after the loop.
        Theme::instance().setForcedAppearance(appearance);
        Sidebar sidebar(shell.model());
        sidebar.resize(Sidebar::columnWidth, 900);
        sidebar.show();
        // Lets the layout run, so that the positions and heights read below are final.
        QApplication::processEvents();
        const SidebarProjects& projects = *sidebar.projects();
        const QLabel* empty = projects.emptyText();
        const int buttonFaceBottom = sidebar.newCrawlButton()->geometry().top() + NewCrawlButton::faceHeight;
        // The heading starts 20 points below the top of the projects widget, so its position is
        // worked out from that widget's own, mapped into the sidebar.
        const int headingTop = projects.mapTo(&sidebar, QPoint(0, 0)).y() + 20;
        const int emptyTop = empty->mapTo(&sidebar, QPoint(0, 0)).y();
        // The button's widget is taller than its face by the room for the shadow, so that room is
        // allowed on top of the 20 points.
        EXPECT_LE(headingTop - buttonFaceBottom, 20 + NewCrawlButton::shadowRoom);
        EXPECT_LE(emptyTop - headingTop, 30); // the heading's line and the 7 points under it
        // A label stretched by the layout would be taller than its wrapped text needs. Equality
        // shows that the spare height of the 900 point window went elsewhere.
        EXPECT_EQ(empty->height(), empty->heightForWidth(empty->width()));
        const QString file = QDir(outputFolder())
                                 .filePath(QStringLiteral("first-launch-sidebar-%1.png")
                                               .arg(appearance == Appearance::dark ? "dark" : "light"));
        EXPECT_TRUE(sidebar.grab().toImage().save(file, "PNG"));
    }
    Theme::instance().setForcedAppearance(std::nullopt);
}

TEST(Sidebar, SavedCrawlsGroupIntoClosedProjectsUntilOneIsOpened)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    Sidebar sidebar(model);
    sidebar.show();
    const SidebarProjects& projects = *sidebar.projects();
    // Three saved crawls or more can make two rows: crawls of one host share a project, as the two
    // scans of shop.example do.
    ASSERT_EQ(projects.rows().size(), 2u);
    EXPECT_EQ(projects.rows()[0]->project().key, "shop.example");
    EXPECT_EQ(projects.rows()[0]->project().scans.size(), 2u);
    EXPECT_EQ(projects.rows()[1]->project().key, "blog.example");
    EXPECT_EQ(projects.countLabel()->text(), "2");
    EXPECT_FALSE(projects.allScansButton()->isHidden());
    for (const auto* row : projects.rows()) EXPECT_FALSE(row->isOpen());
    EXPECT_EQ(projects.screenList(), nullptr);

    projects.allScansButton()->click();
    EXPECT_TRUE(model.showingHistory());

    // Activating a closed project opens a crawl of it, here blog-1. The session is loaded only
    // once settle() has returned.
    projects.rows()[1]->activate();
    shell.settle();
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->id, "blog-1");
    ASSERT_NE(sidebar.projects()->screenList(), nullptr);
    // Row 1 is looked up again, since the row activated above may have been replaced when the list
    // was rebuilt.
    EXPECT_TRUE(sidebar.projects()->rows()[1]->isOpen());
}

TEST(Sidebar, ScreensFollowTheStateOfTheOpenCrawl)
{
    test::ShellModel shell([](CrawlStore& store) {
        store.saveSession(test::storedCrawl("done", "https://done.example/", 100));
        store.saveSession(test::storedCrawl("cut", "https://cut.example/", 200, CrawlState::interrupted));
    });
    CrawlModel& model = shell.model();
    Sidebar sidebar(model);
    sidebar.show();
    // Opens a saved crawl by id and returns the list built for it. Each result is used up before
    // the next call, because opening another crawl replaces the list and leaves the earlier
    // pointer stale.
    const auto openCrawl = [&](const std::string& id) {
        for (const auto& session : model.sessions())
            if (session.id == id) model.open(session);
        shell.settle();
        return sidebar.projects()->screenList();
    };

    const SidebarScreenList* ended = openCrawl("done");
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(titles(*ended).front(), "Dashboard");
    EXPECT_TRUE(ended->progressText().isEmpty());
    // The 4 main entries, 4 reports and 6 explore screens make 14.
    EXPECT_EQ(titles(*ended).size(), 14u);

    const SidebarScreenList* interrupted = openCrawl("cut");
    ASSERT_NE(interrupted, nullptr);
    EXPECT_EQ(titles(*interrupted).front(), "Live map");
    // Nothing is recorded as crawled, and the total is never below 1, hence "0/1" and not "0/0".
    EXPECT_EQ(interrupted->progressText(), "0/1");
    EXPECT_EQ(titles(*interrupted).size(), 14u);

    model.setUrlInput("https://live.example/");
    model.start();
    shell.settle();
    ASSERT_TRUE(model.active());
    const SidebarScreenList* running = sidebar.projects()->screenList();
    ASSERT_NE(running, nullptr);
    // While the crawl runs, the reports and explore groups are left out and the 4 main entries
    // remain.
    EXPECT_EQ(titles(*running), (std::vector<QString>{"Live map", "Issues", "Pages", "Site map"}));
    // Only the presence of the text is checked, as its figures depend on how far the crawl has
    // come.
    EXPECT_FALSE(running->progressText().isEmpty());
    // The running crawl's project is marked live.
    const auto& rows = sidebar.projects()->rows();
    // The open row is searched for instead of indexed, so the test does not depend on where the
    // new project is placed.
    const auto live = std::find_if(rows.begin(), rows.end(), [](const ProjectRow* row) { return row->isOpen(); });
    ASSERT_NE(live, rows.end());
    EXPECT_EQ((*live)->project().key, "live.example");
    EXPECT_TRUE((*live)->showsLiveMarker());
}

TEST(Sidebar, EntriesRouteAndPagesStaysSelectedInTheInspector)
{
    // With true the shell starts with a crawl already open, so the screen list is there without
    // opening one first.
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    Sidebar sidebar(model);
    sidebar.show();
    SidebarScreenList* list = sidebar.projects()->screenList();
    ASSERT_NE(list, nullptr);
    // Gives null for an unknown title. The cast makes both return statements have the same type,
    // which the lambda's deduced return type requires.
    const auto entryTitled = [&](const QString& title) {
        for (auto* entry : list->entries())
            if (entry->entry().title == title) return entry;
        return static_cast<SidebarNavEntry*>(nullptr);
    };
    ASSERT_NE(entryTitled("Duplicates & links"), nullptr);
    entryTitled("Duplicates & links")->click();
    EXPECT_EQ(model.route(), Route(Screen::content));
    // The list pointer stays valid here because changing the route moves the selection without
    // rebuilding the entries.
    EXPECT_EQ(list->selectedEntry(), entryTitled("Duplicates & links"));

    model.setRoute(Route::inspector("https://shop.example/about"));
    EXPECT_EQ(list->selectedEntry(), entryTitled("Pages"));
    model.setRoute(Screen::compare);
    // Compare has no entry in the list, so nothing is selected, not even the entry chosen before.
    EXPECT_EQ(list->selectedEntry(), nullptr);
    // "Issues" counts critical and warning issues: one missing title and three descriptions.
    EXPECT_EQ(entryTitled("Issues")->countText(), "4");
    EXPECT_EQ(entryTitled("Pages")->countText(), "3");
}

// Every stop of Tab in the sidebar shows where the keyboard is, in the order shown, and in a
// window too short for the list a stop below it is scrolled into view: "All scans" and the
// projects' action buttons included, and the list around them is no stop of its own. Opening
// another project rebuilds the list; its controls still come between "All scans" and Settings.
TEST(Sidebar, EveryTabStopShowsItsFocusAndComesIntoView)
{
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    Sidebar sidebar(model);
    sidebar.resize(Sidebar::columnWidth, 560);
    sidebar.show();
    sidebar.activateWindow();
    // Without an active window focusWidget() would be null and the walk could not start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sidebar));
    for (const auto& session : model.sessions())
        if (session.id == "blog-1") model.open(session);
    shell.settle();
    // processEvents() does not carry out deferred deletions, so they are sent explicitly;
    // otherwise the controls of replaced rows could still be stops of Tab.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows it replaced
    ASSERT_TRUE(sidebar.projects()->rows()[1]->isOpen());
    sidebar.newCrawlButton()->clearFocus(); // the window gave it focus as it opened
    // Setting focus on a widget that already has it does nothing. After the clearing above, this
    // call delivers a focus event with Tab as its reason, as if the keyboard had brought it.
    sidebar.newCrawlButton()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    std::vector<std::string> names;
    // The walk ends when Tab comes round to a widget already seen. The 40 only bounds it, well
    // above the 19 stops expected, in case the focus never returns.
    for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (std::find(seen.begin(), seen.end(), focused) != seen.end()) break;
        seen.push_back(focused);
        // Gives the list time to scroll before visibility is measured.
        QApplication::processEvents();
        names.push_back(focused->accessibleName().toStdString());
        const FocusRing* ring = FocusRing::of(focused);
        EXPECT_TRUE(ring && ring->showing()) << names.back() << " " << focused->metaObject()->className();
        // visibleRegion() is clipped by the ancestors, so a stop partly cut off by the scrolling
        // list has a smaller region than its own rectangle.
        EXPECT_EQ(focused->visibleRegion().boundingRect(), focused->rect()) << names.back() << " is out of sight";
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The button, "All scans", the shop's actions, the blog's actions and the open blog crawl's
    // fourteen screens, Settings.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"New crawl", "", "Project actions", "Project actions", "Dashboard"}));
    // The screens start at index 4, so the last of the fourteen is at 4 + 13 = 17.
    EXPECT_EQ(names[17], "History");
    EXPECT_EQ(names.back(), "Settings");
}

TEST(Sidebar, NewCrawlClearsTheStartProblemAndFooterShowsTheVersion)
{
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    Sidebar sidebar(model);
    // A problem is set first so that the click has something to clear; the button must both remove
    // it and change the route.
    model.setProblem(StartProblem{StartProblem::Kind::robotsBlocked, "shop.example", "robots.txt: Disallow: /"});
    sidebar.newCrawlButton()->click();
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(model.route(), Route(Screen::newCrawl));

    EXPECT_EQ(sidebar.footer()->versionPill()->toolTip(), SidebarFooter::versionToolTip());
    EXPECT_TRUE(SidebarFooter::versionToolTip().startsWith("Kelmar "));
    EXPECT_TRUE(SidebarFooter::versionToolTip().endsWith(". Everything stays on this computer."));
}

// While the start brings saved crawls' figures up to date, the sidebar says how far it has come,
// beside the window in use; the line goes once it is done.
TEST(Sidebar, SaysSoWhileSavedCrawlsAreBroughtUpToDate)
{
    Studio::registerFonts();
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    CrawlStore& store = *model.store();
    // Marks every saved crawl as due for a rebuild; OR IGNORE passes over those already marked.
    store.run("INSERT OR IGNORE INTO figure_rebuilds SELECT key FROM crawls");
    store.run("DELETE FROM figure_sessions");
    // Read back from the store, because the number is the total in the line's text. At least one
    // is required, or there would be no rebuild to hold up.
    const auto stale = store.figureRebuilds().size();
    ASSERT_GE(stale, 1u);
    // The first crawl's figures wait at the gate while the line is looked at.
    std::unique_ptr<test::StoreGate> gate;
    // The signal reports many kinds of change, and the rebuild reports more than once. The gate is
    // made at the first notice that carries a rebuild, and the check for an existing gate keeps
    // later ones from making another.
    QObject::connect(&model, &CrawlModel::changed, [&](ModelField field) {
        if (field == ModelField::figureRebuild && model.figureRebuild() && !gate)
            gate = std::make_unique<test::StoreGate>(store);
    });
    Sidebar sidebar(model);
    sidebar.resize(Sidebar::columnWidth, 900);
    sidebar.show();
    // Merely having crawls marked shows nothing; the line appears once bringFiguresUpToDate() is
    // under way.
    EXPECT_TRUE(sidebar.rebuildLine()->isHidden());
    model.bringFiguresUpToDate();
    ASSERT_TRUE(test::waitUntil([&] { return gate != nullptr; }));
    EXPECT_FALSE(sidebar.rebuildLine()->isHidden());
    // The count is 0 because the first crawl is still held at the gate. With two crawls marked,
    // the text would end in "0 of 2".
    EXPECT_EQ(sidebar.rebuildLine()->text(),
              QString::fromStdString("Updating saved crawls \u00B7 0 of " + std::to_string(stale)));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        QApplication::processEvents();
        const QString file = QDir(outputFolder())
                                 .filePath(QStringLiteral("sidebar-updating-saved-crawls-%1.png")
                                               .arg(appearance == Appearance::dark ? "dark" : "light"));
        EXPECT_TRUE(sidebar.grab().toImage().save(file, "PNG"));
    }
    Theme::instance().setForcedAppearance(std::nullopt);
    // Opened before settle(), since the rebuild being waited for cannot finish while the gate is
    // closed.
    gate->open();
    shell.settle();
    EXPECT_TRUE(sidebar.rebuildLine()->isHidden());
    // The hidden line alone could also mean that the rebuild was given up, so the model must have
    // no crawl left to rebuild.
    EXPECT_TRUE(model.unrebuilt().empty());
}

} // namespace
} // namespace talvix
