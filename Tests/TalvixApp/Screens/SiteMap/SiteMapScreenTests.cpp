/*
 * Checks the site map screen against the scene it shares with the model: searches, isolated
 * sections and selected pages have to show up in the scene's highlight and pin, and go when the
 * screen does. The fixture fills the scene with a tree and shows a screen on it. When a test swaps
 * the tree, it raises the map revision afterwards, and the screen is read only then. Zoom and pan
 * are shared through the scene as well, so they are read right after the canvas in question has
 * drawn. The export runs in the background, and its tests wait on the model's activity or error.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

#include <QLineEdit>
#include <QWheelEvent>

#include "Support/TempDir.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/MapLegend.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Map/MapTesting.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/RouteView.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Overview/OverviewMapSlot.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Reads the bytes as they are, without skipping whitespace. A file that cannot be opened gives an
// empty string, so a comparison with real content fails.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Sections s0 … s(n-1) of one page each after a first section of two.
SiteGraph manySections(int sections)
{
    // With two sections the tree has four nodes: the start page, s0/a, s0/b and s1/b. The extra
    // page makes s0 the largest section, so it is listed first.
    SiteGraph graph("https://shop.example/");
    graph.add("https://shop.example/", std::nullopt, false);
    graph.add("https://shop.example/s0/a", std::nullopt, false);
    for (int s = 0; s < sections; ++s)
        graph.add("https://shop.example/s" + std::to_string(s) + "/b", std::nullopt, false);
    return graph;
}

class SiteMapScreenTest : public test::ScreensTest {
protected:
    void SetUp() override
    {
        // The base comes first so that its locale is in force when the screen is built. The tree
        // is put in the scene before the screen exists, so the screen opens on a filled map.
        test::ScreensTest::SetUp();
        shell = std::make_unique<test::ShellModel>();
        model().scene().replace(test::shopTree(120));
        screen = std::make_unique<SiteMapScreen>(model());
        screen->resize(1280, 820);
        test::showOffscreen(*screen);
    }
    CrawlModel& model() { return shell->model(); }
    // Returned by reference, so the tests change the model's own scene and not a copy.
    auto& scene() { return model().scene(); }

    // Declared before the screen so that it is destroyed after it: on its way out the screen still
    // clears its pin and highlight in the model's scene.
    std::unique_ptr<test::ShellModel> shell;
    std::unique_ptr<SiteMapScreen> screen;
};

TEST_F(SiteMapScreenTest, OpensInTheFlowModeOnlyWhenTheRunningTourAsks)
{
    // Tour running, flow asked for, expected mode. Either condition alone must leave the screen on
    // the map.
    const std::vector<std::tuple<bool, bool, QString>> cases = {
        {true, true, "flow"}, {false, true, "map"}, {true, false, "map"}};
    for (const auto& [on, flow, mode] : cases) {
        TourDirectives tour;
        tour.tourOn = on;
        tour.siteMapFlow = flow;
        model().setTourDirectives(tour);
        // A new screen for each case, since the question is which mode it opens in; the fixture's
        // screen was built before the directives were set.
        const SiteMapScreen opened(model());
        EXPECT_EQ(opened.mode(), mode) << on << flow;
    }
}

TEST_F(SiteMapScreenTest, SearchAndIsolationLightThePages)
{
    EXPECT_EQ(screen->subtitle(), "Click a page to select it \u00B7 hover for details");
    EXPECT_EQ(scene().highlight, std::nullopt); // nothing is computed on show
    const auto revision = model().mapRevision();
    // Matches every node, since the scheme is part of each address and letter case does not count.
    screen->searchField().edit().setText("HTTP");
    EXPECT_EQ(screen->query(), "HTTP");
    ASSERT_TRUE(scene().highlight);
    EXPECT_EQ(static_cast<int>(scene().highlight->size()), scene().graph().count());
    EXPECT_EQ(scene().highlightColor, MapTone::accentTone());
    EXPECT_GT(model().mapRevision(), revision);
    screen->setQuery("no such page");
    // An empty highlight is not the same as none: a search that found nothing is still a search,
    // while no search at all leaves the highlight unset.
    EXPECT_TRUE(scene().highlight && scene().highlight->empty());
    EXPECT_TRUE(screen->subtitle().startsWith(QStringLiteral("0 pages match \u201C")));

    const auto& rows = screen->sectionRows();
    ASSERT_GE(rows.size(), 2u);
    const int blog = rows[1].section;
    // Isolating a section ends the search, in the query and in the box itself, so the two cannot
    // disagree about what is lit.
    screen->toggleSection(blog);
    EXPECT_EQ(screen->query(), "");
    EXPECT_EQ(screen->searchField().text(), "");
    // Isolation lights every node of the section; its pages are those that answered as HTML pages.
    const auto& section = scene().graph().sections()[static_cast<std::size_t>(blog)];
    EXPECT_EQ(scene().highlight->size(), static_cast<std::size_t>(section.count));
    EXPECT_EQ(rows[1].pages, section.pages);
    EXPECT_LT(section.pages, section.count) << "its 404s and redirects are on the map, not among its pages";
    EXPECT_EQ(scene().highlightColor, MapTone::sectionSlot(1));
    EXPECT_EQ(screen->subtitle(), QStringLiteral("Showing /blog/ \u00B7 ") + QString::number(rows[1].pages) + " pages");
    // The section is only covered by the search, not dropped, which is why clearing the query
    // brings its colour back without another toggle.
    screen->setQuery("item-1");
    EXPECT_EQ(scene().highlightColor, MapTone::accentTone()); // the search wins
    screen->setQuery("");
    EXPECT_EQ(scene().highlightColor, MapTone::sectionSlot(1)); // and the section comes back
    // Toggling the same section a second time releases it, and highlight and colour are both unset
    // again.
    screen->toggleSection(blog);
    EXPECT_EQ(screen->section(), std::nullopt);
    EXPECT_EQ(scene().highlight, std::nullopt);
    EXPECT_EQ(scene().highlightColor, std::nullopt);
}

// Return in the search box selects the one page it found, and only then.
TEST_F(SiteMapScreenTest, ReturnSelectsTheSearchsOnlyMatch)
{
    // Sends a real key press to the box after filling it, so the whole path from the key to the
    // selection is covered.
    const auto press = [&](const QString& query) {
        screen->searchField().edit().setText(query);
        QTest::keyClick(&screen->searchField().edit(), Qt::Key_Return);
    };
    press("HTTP"); // every page
    EXPECT_EQ(screen->pinned(), std::nullopt);
    press("no such page");
    EXPECT_EQ(screen->pinned(), std::nullopt);
    const auto& nodes = scene().graph().nodes();
    const std::string url = nodes[nodes.size() - 1].url;
    const QString last = QString::fromStdString(url.substr(url.find("://") + 3));
    press(last);
    ASSERT_TRUE(scene().highlight);
    // The case depends on this address not being contained in another one. With a second match,
    // Return would select nothing.
    ASSERT_EQ(scene().highlight->size(), 1u) << last.toStdString();
    EXPECT_EQ(screen->pinned(), scene().highlight->front());
    // The pin is held by the screen and by the scene, and the two must agree, because the map
    // draws from the scene.
    EXPECT_EQ(scene().pinned, screen->pinned());
}

TEST_F(SiteMapScreenTest, AnIsolatedSectionBeyondASmallerTreeIsDropped)
{
    scene().replace(manySections(12));
    model().bumpMapRevision();
    // Twelve sections have the indexes 0 to 11, so this is the last one and surely lies outside
    // the smaller tree.
    screen->toggleSection(11);
    ASSERT_EQ(screen->section(), 11);
    SiteGraph smaller("https://shop.example/");
    smaller.add("https://shop.example/", std::nullopt, false);
    smaller.add("https://shop.example/only/x", std::nullopt, false);
    scene().replace(smaller);
    model().bumpMapRevision();
    // Keeping the old index would point past the end of the new tree's sections, so it has to go
    // together with its highlight.
    EXPECT_EQ(screen->section(), std::nullopt);
    EXPECT_EQ(scene().highlight, std::nullopt);
    EXPECT_EQ(screen->subtitle(), "Click a page to select it \u00B7 hover for details");
    screen->toggleSection(40); // a section the tree never had
    EXPECT_EQ(screen->section(), std::nullopt);
}

TEST_F(SiteMapScreenTest, AtMostFortySectionsAreListed)
{
    scene().replace(manySections(45));
    model().bumpMapRevision();
    // Five of the 45 are left out. This must stop the test on failure, as the rows are indexed
    // next.
    ASSERT_EQ(screen->sectionRows().size(), 40u);
    EXPECT_EQ(screen->sectionRows()[0].label, "/s0/");
    EXPECT_EQ(screen->sectionRows()[1].label, "/s1/"); // equal sizes keep the tree's order
}

// A documentation site under a start folder names its sections by long paths: in the smallest
// window each is listed whole, its counts taking only the room their figures need.
TEST_F(SiteMapScreenTest, TheSectionsAreListedWholeInTheSmallestWindow)
{
    SiteGraph graph("http://127.0.0.1:8000/3.11/");
    graph.add("http://127.0.0.1:8000/3.11/", std::nullopt, false);
    // Each path is turned into a std::string, so that the address in front can be joined to it
    // with a plus.
    for (const std::string path :
         {"library/os.html", "library/sys.html", "library/ast.html", "reference/datamodel.html",
          "reference/lexical_analysis.html", "distributing/index.html", "installing/index.html",
          "py-modindex.html", "genindex-all.html", "whatsnew/3.11.html", "whatsnew/3.10.html"})
        graph.add("http://127.0.0.1:8000/3.11/" + path, std::nullopt, false);
    scene().replace(graph);
    model().bumpMapRevision();
    // The screen's width in a window of 1,120 points beside the sidebar.
    screen->resize(868, 700);
    // The new width takes effect on the labels only after layout has run.
    test::spin(50ms);
    QStringList labels;
    for (const auto& row : screen->sectionRows())
        labels << QString::fromStdString(row.label);
    // Makes sure the tree really holds the hard cases, a long folder name and a page that forms a
    // section by itself, before the labels are compared.
    ASSERT_TRUE(labels.contains(QStringLiteral("/3.11/reference/"))) << labels.join(' ').toStdString();
    ASSERT_TRUE(labels.contains(QStringLiteral("/3.11/py-modindex.html"))) << labels.join(' ').toStdString();
    // Compares the labels as displayed with the full ones from the rows, so a shortened label
    // fails the test.
    EXPECT_EQ(screen->shownSectionLabels(), labels);
}

TEST_F(SiteMapScreenTest, TheSelectedPagePanel)
{
    EXPECT_EQ(screen->shownPage(), std::nullopt);
    const auto revision = model().mapRevision();
    // Calls the card's selection directly in place of a click, so the test does not need to know
    // where node 3 is drawn.
    screen->mapCard()->selected(3);
    EXPECT_EQ(screen->pinned(), 3);
    EXPECT_EQ(scene().pinned, 3);
    // Exactly one step: selecting a page redraws the map once.
    EXPECT_EQ(model().mapRevision(), revision + 1);
    EXPECT_EQ(screen->shownPage(), 3);
    const auto* route = screen->selectedPanel().findChild<RouteView*>();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->steps().front(), "start");
    StudioButton* open = nullptr;
    // Found by its title among the panel's buttons. If there is none the pointer stays null and
    // the check below stops the test.
    for (auto* button : screen->selectedPanel().findChildren<StudioButton*>())
        if (button->face().title == "Open in Page Inspector") open = button;
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(model().route(), Route::inspector(scene().graph().nodes()[3].url));

    // Another crawl's tree: the index would name another page.
    scene().replace(manySections(2));
    model().bumpMapRevision();
    EXPECT_EQ(screen->shownPage(), std::nullopt);
    EXPECT_EQ(screen->pinned(), std::nullopt);
}

TEST_F(SiteMapScreenTest, PagesLineAndEmptyMap)
{
    EXPECT_EQ(screen->pagesLine(), QString::number(scene().graph().count()) + " URLs");
    scene().replace(SiteGraph());
    model().bumpMapRevision();
    EXPECT_EQ(screen->pagesLine(), "0 URLs");
    EXPECT_TRUE(screen->sectionRows().empty());
    EXPECT_EQ(screen->shownPage(), std::nullopt);
    // Only the suffix is left, as nothing stands in front of it. The export test gets the same
    // name with a filled tree, so the name does not come from the tree.
    EXPECT_EQ(screen->proposedFileName(), "-site-map.png");
    screen->setMode("flow");
    // Asked relative to the screen, so the answer tells whether the mode hides the card, whatever
    // the state of the window around it.
    EXPECT_FALSE(screen->mapCard()->isVisibleTo(screen.get()));
    screen->setMode("map");
    EXPECT_TRUE(screen->mapCard()->isVisibleTo(screen.get()));
}

TEST_F(SiteMapScreenTest, LeavingLetsGoOfWhatTheScreenLit)
{
    screen->pin(2);
    screen->setQuery("blog");
    // Destroying the screen is what leaving means here: the pin and the highlight are cleared on
    // destruction.
    screen.reset();
    EXPECT_EQ(scene().pinned, std::nullopt);
    EXPECT_EQ(scene().highlight, std::nullopt);

    // A highlight that another screen set stays.
    scene().highlight = std::vector<int>{1};
    screen = std::make_unique<SiteMapScreen>(model());
    // This screen never searched or isolated anything, so it has nothing of its own to clear and
    // must leave the foreign highlight alone.
    screen.reset();
    EXPECT_EQ(scene().highlight, (std::vector<int>{1}));
}

// A zoom on the dashboard's map is that map's own: the site map opens fitted, as its fit button
// shows it, and a zoom made on the site map is found again when the screen is built anew.
TEST_F(SiteMapScreenTest, OpensFittedWhateverZoomTheDashboardsMapWasLeftAt)
{
    // Qt counts 120 units for one wheel notch. The event goes to the middle of the canvas and is
    // handled before sendEvent returns.
    const auto wheel = [](SiteMapCanvas& canvas, int notches) {
        const QPointF at(canvas.width() / 2.0, canvas.height() / 2.0);
        QWheelEvent event(at, canvas.mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &event);
    };
    // What a canvas drew with: the scene's zoom and pan as its last frame left them.
    const auto drawn = [this](const MapCard& card) {
        // Grabbing makes the canvas paint at once, which leaves its zoom and pan in the shared
        // scene. The values belong to whichever map drew last, so they are read before another one
        // can draw.
        card.canvas().grab();
        return std::pair{scene().zoom, scene().pan};
    };
    const auto cardOf = [](const QWidget& host) { return host.findChild<MapCard*>(); };
    const std::pair fitted{1.0, MapSize{0, 0}};
    // Removes the fixture's own screen, so that the only maps in play are the two built below.
    screen.reset();

    QWidget dashboard;
    dashboard.resize(900, 600);
    const OverviewMap overview = makeOverviewMap(model(), &dashboard);
    overview.widget->setGeometry(dashboard.rect());
    test::showOffscreen(dashboard);
    wheel(cardOf(dashboard)->canvas(), 9);
    wheel(cardOf(dashboard)->canvas(), 1);
    const auto dashboardZoom = drawn(*cardOf(dashboard));
    // Makes sure the dashboard's map is clearly zoomed in; otherwise a fitted site map would prove
    // nothing.
    EXPECT_GT(dashboardZoom.first, 2);

    auto opened = std::make_unique<SiteMapScreen>(model());
    opened->resize(1280, 820);
    test::showOffscreen(*opened);
    EXPECT_EQ(drawn(*cardOf(*opened)), fitted);
    // The dashboard draws again after the site map and must still have its own zoom, not the one
    // the site map just put in the scene.
    EXPECT_EQ(drawn(*cardOf(dashboard)), dashboardZoom);

    wheel(cardOf(*opened)->canvas(), 3);
    const auto siteMapZoom = drawn(*cardOf(*opened));
    EXPECT_NE(siteMapZoom, fitted);
    EXPECT_NE(siteMapZoom, dashboardZoom);
    // The new screen is constructed before the assignment destroys the old one, so the zoom has to
    // be found again while both exist.
    opened = std::make_unique<SiteMapScreen>(model());
    opened->resize(1280, 820);
    test::showOffscreen(*opened);
    EXPECT_EQ(drawn(*cardOf(*opened)), siteMapZoom);

    // The picture it exports shows the map as this screen does.
    drawn(*cardOf(dashboard));
    opened->setSaveChooser([](const QString&) { return std::optional<QString>(); });
    opened->exportImage();
    EXPECT_EQ((std::pair{scene().zoom, scene().pan}), siteMapZoom);
}

TEST_F(SiteMapScreenTest, ExportsThePictureThroughTheRunner)
{
    test::TempDir folder;
    const auto target = folder.path() / "map.png";
    std::vector<QString> proposed;
    // Takes the place of the file dialog: it notes the suggested name and answers with the target
    // path, and an empty optional would mean cancelled.
    screen->setSaveChooser([&](const QString& name) {
        proposed.push_back(name);
        return std::optional<QString>(QString::fromStdString(target.string()));
    });
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        screen->exportImage();
        ASSERT_TRUE(model().exportActivity());
        EXPECT_EQ(model().exportActivity()->title, "Exporting site map");
        // exportImage returns while the work is still going on. The activity is there at once, and
        // its saved state marks the moment the file can be read.
        ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
        const QImage written(QString::fromStdString(target.string()));
        // The picture has a size of its own, unrelated to the screen's 1280 × 820.
        ASSERT_EQ(written.size(), QSize(3200, 2200));
        // A pixel close to the corner shows plain background, which tells whether the picture
        // follows the forced appearance.
        EXPECT_EQ(written.pixelColor(2, 2), appearance == Appearance::dark ? QColor(0x11, 0x13, 0x18) : QColor(Qt::white));
        test::saveScreenshot(*screen, std::string("site-map-export-") + std::string(toString(appearance)) + ".png");
        written.scaled(800, 550, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(QString::fromStdString((test::screenshotFolder() / ("site-map-picture-" + std::string(toString(appearance)) + ".png")).string()));
    }
    EXPECT_EQ(proposed.front(), "-site-map.png");

    // A write that fails half-way leaves the older picture whole: files may not grow past a few
    // kilobytes for a moment.
    { std::ofstream older(target, std::ios::binary | std::ios::trunc); older << "older picture"; }
    // By default this signal ends the process when a file passes the size limit. Ignored, the
    // write fails with an error instead, which is the case wanted here.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Lowers only the soft limit. The hard limit stays as it was, so the process may raise the
    // soft one back afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    // Cleared first, so the wait below can only be ended by an error from this export.
    model().setError(std::nullopt);
    screen->exportImage();
    // The outcome is kept and checked after the limit is restored: a failing ASSERT returns from
    // the test at once and would leave the small limit in force for the tests that follow.
    const bool failed = test::waitUntil([&] { return model().error().has_value(); });
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(failed);
    EXPECT_EQ(model().exportActivity(), std::nullopt);
    EXPECT_EQ(readAll(target), "older picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1); // no partial file

    // Cancelling the dialog writes nothing.
    screen->setSaveChooser([](const QString&) { return std::optional<QString>(); });
    // Clears the error of the failed export before the last case, in which no activity may start
    // at all.
    model().setError(std::nullopt);
    screen->exportImage();
    EXPECT_EQ(model().exportActivity(), std::nullopt);
}

} // namespace
} // namespace talvix
