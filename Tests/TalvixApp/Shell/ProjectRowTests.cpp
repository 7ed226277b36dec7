/*
 * Drives sidebar project rows against a test model: what a row shows, which menu entries it
 * offers, and what opening a project or triggering an entry does to the model. Rows are built from
 * a ProjectGroup, either made by hand or read from the seeded sessions, and the tests then read
 * labels, menus and model state. Work that finishes later is given time through settle, waitUntil
 * or spin before its outcome is checked.
 */
#include "TalvixApp/Shell/FaviconLookup.h"
#include "TalvixApp/Shell/ProjectList.h"
#include "TalvixApp/Shell/ProjectRow.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/ElidedLabel.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixCore/Screens/Overview/OverviewSituation.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Screen = Route::Screen;

// Keyed by the visible title. The tests read the map with at(), which throws for a missing title,
// so a renamed entry fails the test instead of passing as disabled.
std::map<QString, bool> enabledByTitle(QMenu& menu)
{
    std::map<QString, bool> states;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) states[action->text()] = action->isEnabled();
    return states;
}

// Gives an empty group when no session has this key, so a caller that takes scans.front() must
// name a project the model holds.
ProjectGroup projectOf(CrawlModel& model, const std::string& key)
{
    for (auto& group : groupProjects(model.sessions()))
        if (group.key == key) return group;
    return {};
}

// Two scans of a project whose newest started `secondsAgo` before now, as the sidebar shows it.
ProjectGroup twoScans(double secondsAgo)
{
    // Both dates come from one reading of the clock, so the scans are exactly a day apart, and the
    // newest stands first as groupProjects would place it.
    const Date newest = Date::now().addingSeconds(-secondsAgo);
    return {"shop.example",
            {CrawlSession("new", "https://shop.example/", newest, CrawlState::completed, CrawlSettings()),
             CrawlSession("old", "https://shop.example/", newest.addingSeconds(-86400), CrawlState::completed,
                          CrawlSettings())}};
}

TEST(ProjectRow, TheAgeOfTheNewestScanMovesOnEveryMinuteAndIsNeverCut)
{
    test::ShellModel shell;
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    // At 58.5 seconds the row is 1.5 seconds short of a minute, so the change of text comes soon.
    // Nothing in the model changes meanwhile: the row has to renew its age by itself.
    ProjectRow row(model, twoScans(58.5), false, favicons);
    row.resize(224, row.sizeHint().height());
    row.show();
    // Under a minute the row says "now" and counts no seconds, though relativeTimeText by itself
    // would.
    EXPECT_EQ(row.subtitleLabel()->text(), "2 scans \u00B7 now");
    EXPECT_TRUE(test::waitUntil([&] { return row.subtitleLabel()->text() == "2 scans \u00B7 1 minute ago"; }));

    // The longest ages it says, in the sidebar's width, beside the marker of a crawl in progress.
    model.setUrlInput("https://shop.example/");
    model.start();
    shell.settle();
    ASSERT_TRUE(model.active());
    for (const double age : {55 * 60.0, 23 * 3600.0, 3 * 7 * 86400.0}) {
        ProjectGroup project = twoScans(age);
        // The newest scan takes the id of the crawl in progress, so that the row counts as live
        // and its marker takes up width beside the text.
        project.scans.front().id = model.session()->id;
        ProjectRow older(model, project, true, favicons);
        older.resize(224, older.sizeHint().height());
        older.show();
        QApplication::processEvents();
        ASSERT_TRUE(older.showsLiveMarker());
        // shownText is what is left after shortening, so it equals the full text just when nothing
        // was cut. The ages read as 55 minutes, 23 hours and 3 weeks.
        EXPECT_EQ(older.subtitleLabel()->shownText(), older.subtitleLabel()->text()) << age;
    }
}

// A client's name that fits beside the count of scans and their age shares their line; one that
// does not takes a line of its own above them rather than shrink to a letter, and shortens only
// when even that line is too short. The count and the age are never cut.
TEST(ProjectRow, AClientsNameTakesALineOfItsOwnWhenTheCountsLeaveItNoRoom)
{
    test::ShellModel shell;
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    // An empty client means no exact text is expected: in the first case the name stays on the
    // shared line, in the last it is cut at a point that depends on the font.
    const struct {
        QString name;
        bool ownLine;
        QString client;
        QString subtitle;
    } cases[] = {
        {QStringLiteral("Acme"), false, QString(), QStringLiteral("Acme \u00B7 2 scans \u00B7 now")},
        {QStringLiteral("Summit Outdoors Ltd"), true, QStringLiteral("Summit Outdoors Ltd"),
         QStringLiteral("2 scans \u00B7 now")},
        {QStringLiteral("Caf\u00e9 Z\u00fcrich & S\u00f6hne GmbH und Gesellschafter"), true, QString(),
         QStringLiteral("2 scans \u00B7 now")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ProjectInfo info;
        info.host = "shop.example";
        info.clientName = c.name.toStdString();
        // The project is set before the row is built, because the row's height is taken from its
        // size hint straight afterwards and must already count a line for the name.
        model.setProjects({{info.host, info}});
        ProjectRow row(model, twoScans(5), false, favicons);
        row.resize(224, row.sizeHint().height());
        row.show();
        QApplication::processEvents();
        EXPECT_EQ(row.clientLabel()->isVisibleTo(&row), c.ownLine);
        EXPECT_EQ(row.subtitleLabel()->shownText(), c.subtitle);
        if (!c.ownLine) continue;
        const QString name = row.clientLabel()->shownText();
        if (!c.client.isEmpty()) {
            EXPECT_EQ(name, c.client);
        } else {
            // The start shows that the name kept a readable part, accents included, and the
            // ellipsis that even its own line was too short.
            EXPECT_TRUE(name.startsWith(QStringLiteral("Caf\u00e9 Z\u00fcrich"))) << name.toStdString();
            EXPECT_TRUE(name.endsWith(QStringLiteral("\u2026"))) << name.toStdString();
        }
        // The row grows by the name's line.
        EXPECT_GE(row.sizeHint().height(), row.clientLabel()->height() + row.subtitleLabel()->height());
    }
}

TEST(ProjectRow, MenuEntriesAreEnabledByTheProjectAndTheCrawlInProgress)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);

    ProjectRow shop(model, projectOf(model, "shop.example"), false, favicons);
    ProjectRow blog(model, projectOf(model, "blog.example"), false, favicons);
    auto shopMenu = shop.makeMenu();
    auto blogMenu = blog.makeMenu();
    // Comparing needs two scans: the shop has two, the blog one.
    EXPECT_TRUE(enabledByTitle(*shopMenu).at("Compare Latest with Previous"));
    EXPECT_FALSE(enabledByTitle(*blogMenu).at("Compare Latest with Previous"));
    EXPECT_TRUE(enabledByTitle(*blogMenu).at("Scan Again"));
    EXPECT_TRUE(enabledByTitle(*blogMenu).at("Export Report PDF\u2026")); // stopped, so it has a report
    // Just the part before the first separator is compared, since the age after it depends on the
    // seeded dates and the clock.
    EXPECT_EQ(blog.subtitle().section(" \u00B7 ", 0, 0), "1 scan");
    EXPECT_EQ(shop.subtitle().section(" \u00B7 ", 0, 0), "2 scans");

    // A crawl of the blog in progress: nothing scans again, and the blog cannot be deleted.
    model.setUrlInput("https://blog.example/");
    model.start();
    shell.settle();
    ASSERT_TRUE(model.active());
    // The group is read from the model again, as the one behind the earlier blog row was taken
    // before this crawl began.
    ProjectRow running(model, projectOf(model, "blog.example"), true, favicons);
    auto runningMenu = running.makeMenu();
    EXPECT_FALSE(enabledByTitle(*runningMenu).at("Scan Again"));
    EXPECT_FALSE(enabledByTitle(*runningMenu).at("Delete Project\u2026"));
    EXPECT_FALSE(enabledByTitle(*runningMenu).at("Export Report PDF\u2026"));
    EXPECT_TRUE(running.showsLiveMarker());
    // The shop is not being crawled, so it may still be deleted, but a crawl anywhere holds back a
    // new scan.
    auto shopDuringCrawl = shop.makeMenu();
    EXPECT_FALSE(enabledByTitle(*shopDuringCrawl).at("Scan Again"));
    EXPECT_TRUE(enabledByTitle(*shopDuringCrawl).at("Delete Project\u2026"));
}

TEST(ProjectRow, ExportReportOpensTheNewestScanThenTheReportSheet)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    ProjectRow shop(model, projectOf(model, "shop.example"), false, favicons);
    auto menu = shop.makeMenu();
    for (QAction* action : menu->actions())
        if (action->text() == "Export Report PDF\u2026") action->trigger();
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->id, test::newestShopCrawl);
    // The scan is open as soon as the entry is triggered, but the report sheet is asked for later,
    // from the event loop. Checking for no format here pins that order: first the session, then
    // its export.
    EXPECT_EQ(model.exportFormat(), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return model.exportFormat() == ExportFormat::pdf; }));
    shell.settle();
}

// The blog's crawl was stopped: its project leads to the hand-off card, which offers the resume,
// whether the row opens it or it is open already.
TEST(ProjectRow, AStoppedCrawlsProjectLeadsToItsResume)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    ProjectRow blog(model, projectOf(model, "blog.example"), false, favicons);
    // This row is not the open one, so activating it has to open the newest scan first, and settle
    // lets that finish before the session is read.
    blog.activate();
    shell.settle();
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->state, CrawlState::stopped);
    EXPECT_EQ(model.route(), Route(Screen::overview));
    EXPECT_TRUE(model.resumable());
    EXPECT_EQ(OverviewSituation::of(model.session(), model.active(), true).primaryTitle(), "Resume crawl");

    ProjectRow open(model, projectOf(model, "blog.example"), true, favicons);
    // The route is moved away from the overview first, or the check after activate would pass even
    // if the row did nothing. With the crawl already open, the route changes at once and needs no
    // settle.
    model.setRoute(Screen::pages);
    open.activate();
    EXPECT_EQ(model.route(), Route(Screen::overview));
}

TEST(ProjectRow, ScansSubmenuMarksTheOpenCrawlAndOpensTheChosenOne)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    ProjectRow shop(model, projectOf(model, "shop.example"), false, favicons);

    shop.activate();
    shell.settle();
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->id, test::newestShopCrawl);
    EXPECT_EQ(model.route(), Route(Screen::overview));

    auto menu = shop.makeMenu();
    // The submenu is found by being the entry that has a menu, not by its title.
    QMenu* scans = nullptr;
    for (QAction* action : menu->actions())
        if (action->menu()) scans = action->menu();
    ASSERT_NE(scans, nullptr);
    ASSERT_EQ(scans->actions().size(), 2);
    // Scans are listed newest first, so the open crawl is at index 0 and carries the check mark.
    // The next entry must end with its state, which shows that it has no mark.
    EXPECT_TRUE(scans->actions()[0]->text().endsWith("completed  \u2713"));
    EXPECT_TRUE(scans->actions()[1]->text().endsWith("completed"));
    scans->actions()[1]->trigger();
    shell.settle();
    EXPECT_EQ(model.session()->id, "shop-1");

    // The open project's row goes to the dashboard of its crawl.
    ProjectRow open(model, projectOf(model, "shop.example"), true, favicons);
    model.setRoute(Screen::pages);
    open.activate();
    EXPECT_EQ(model.route(), Route(Screen::overview));

    for (QAction* action : menu->actions())
        if (action->text() == "Project Settings\u2026") action->trigger();
    // The entries leave the project's key in the model as a request; the session opened above is
    // not needed for either.
    EXPECT_EQ(model.editingProject(), std::optional<std::string>("shop.example"));
    for (QAction* action : menu->actions())
        if (action->text() == "Delete Project\u2026") action->trigger();
    EXPECT_EQ(model.pendingDeleteProject(), std::optional<std::string>("shop.example"));
}

TEST(ProjectRow, FaviconIsTheStartPagesIconElseTheSitesRootIcon)
{
    // The blog's start page is stored with an icon on another host, which the look-up has to take
    // as it stands rather than build one from the site's address.
    test::ShellModel shell([](CrawlStore& store) {
        test::seedSmallCrawls(store);
        PageRecord start;
        start.url = "https://www.blog.example/";
        start.state = "done";
        start.extras = PageExtras();
        start.extras->favicon = "https://cdn.blog.example/icon.png";
        store.discover("blog-1", start.url, 0, false);
        store.savePage("blog-1", start, {}, {});
    });
    CrawlModel& model = shell.model();
    FaviconLookup favicons(model);
    favicons.lookUp("blog.example", projectOf(model, "blog.example").scans.front());
    favicons.lookUp("elsewhere.example", test::storedCrawl("x", "http://elsewhere.example:8080/a?b", 1));
    // Answers arrive through the event loop, so both are awaited before either is read.
    ASSERT_TRUE(test::waitUntil([&] { return model.faviconURLs().size() == 2; }, 5s));
    EXPECT_EQ(model.faviconURLs().at("blog.example"), "https://cdn.blog.example/icon.png");
    EXPECT_EQ(model.faviconURLs().at("elsewhere.example"), "http://elsewhere.example:8080/favicon.ico");

    // Recorded once: a second look-up asks the store nothing and changes nothing.
    model.setFaviconURL("elsewhere.example", "https://elsewhere.example/own.ico");
    favicons.lookUp("elsewhere.example", test::storedCrawl("x", "http://elsewhere.example:8080/a?b", 1));
    // That nothing happens cannot be waited for, so the event loop gets 50 ms in which a late
    // answer could still arrive.
    test::spin(50ms);
    EXPECT_EQ(model.faviconURLs().at("elsewhere.example"), "https://elsewhere.example/own.ico");
}

} // namespace
} // namespace talvix
