/*
 * Drives the site map's card through its model and checks what it then shows, followed by checks
 * of the smaller parts around the map. The fixture fills the model's scene with the shop tree and
 * shows a card over it offscreen; the tests change the model, the scene or the card's size and
 * read back the legend, insets, tooltip, notice or route. Zoom, pan and hover live in that shared
 * scene, so later steps of a test start from what earlier ones left there. The tests without the
 * fixture need no card and compare tooltip rows, colours and layout numbers directly.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "MapTesting.h"
#include "TalvixApp/Map/DotGrid.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/MapLegend.h"
#include "TalvixApp/Map/MapQt.h"
#include "TalvixApp/Map/MapTooltip.h"
#include "TalvixApp/Map/MapZoomButtons.h"
#include "TalvixApp/Map/PreparingNotice.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;
using State = SiteGraph::NodeState;

// Keeps the legend's own order, so the comparisons below fix the order of the entries as well as
// their texts.
std::vector<std::string> labelsOf(const MapLegend& legend)
{
    std::vector<std::string> labels;
    for (const auto& entry : legend.entries())
        labels.push_back(entry.label);
    return labels;
}

class MapCardTest : public test::ScreensTest {
protected:
    void SetUp() override
    {
        test::ScreensTest::SetUp();
        shell = std::make_unique<test::ShellModel>();
        // Filled before the card is made, so the card's first legend and first frame already
        // belong to this tree. Asking for 120 pages gives 113 here, spread over eight sections.
        model().scene().replace(test::shopTree(120));
        surface = std::make_unique<Surface>();
        surface->resize(1000, 700);
        // The surface is the card's parent and deletes it; the fixture's pointer does not own it.
        card = new MapCard(model(), surface.get());
        card->setGeometry(20, 20, 960, 660);
        test::showOffscreen(*surface);
        // Draws one frame, so the tests start from a map that has been laid out.
        card->canvas().grab();
    }
    CrawlModel& model() { return shell->model(); }

    // The order matters: members are destroyed from the last to the first, so the surface takes
    // the card down while the model it refers to is still alive.
    std::unique_ptr<test::ShellModel> shell;
    std::unique_ptr<Surface> surface;
    MapCard* card = nullptr;
};

TEST_F(MapCardTest, ZoomButtonsWithinTheirLimits)
{
    auto& scene = model().scene();
    // Each press multiplies the zoom by 0.8. The fourth would give 0.4096 and is held at 0.5, and
    // a fifth press at the limit changes nothing.
    for (const double expected : {0.8, 0.64, 0.512, 0.5, 0.5}) {
        MapZoomButtons::zoom(model(), 0.8);
        EXPECT_DOUBLE_EQ(scene.zoom, expected);
    }
    scene.zoom = 1;
    for (int i = 0; i < 7; ++i)
        MapZoomButtons::zoom(model(), 1.25);
    EXPECT_DOUBLE_EQ(scene.zoom, 4); // 3.814697265625 × 1.25 is held at 4
    scene.pan = {30, -12};
    const auto revision = model().mapRevision();
    const auto generation = scene.staticGeneration();
    // A factor of 0 does not multiply: it is the fit command, which sets the zoom to 1 and clears
    // the pan. It must also raise the map's revision once and move the scene's static generation
    // on, so that the drawing made for the old view is not taken for the new one.
    MapZoomButtons::zoom(model(), 0);
    EXPECT_EQ(scene.zoom, 1);
    EXPECT_EQ(scene.pan, (MapSize{0, 0}));
    EXPECT_EQ(model().mapRevision(), revision + 1);
    EXPECT_GT(scene.staticGeneration(), generation);

    // The buttons themselves, with their help texts.
    std::vector<QString> titles;
    // Buttons without a help text are passed over, and the remaining ones must be found in the
    // order shown.
    for (auto* button : card->findChildren<QAbstractButton*>()) {
        if (!button->toolTip().isEmpty()) titles.push_back(button->toolTip());
    }
    EXPECT_EQ(titles, (std::vector<QString>{"Zoom out", "Zoom in", "Fit to window"}));
    for (auto* button : card->findChildren<QAbstractButton*>()) {
        if (button->toolTip() == "Zoom in") button->click();
    }
    // The fit above left the zoom at 1, so one click makes it 1.25.
    EXPECT_DOUBLE_EQ(scene.zoom, 1.25);
}

TEST_F(MapCardTest, LegendsFollowTheModeAndTheCrawl)
{
    using Labels = std::vector<std::string>;
    // The tree has eight sections, but six are named here: /legal/ and /events/ get no entry of
    // their own.
    EXPECT_EQ(labelsOf(card->legend()),
              (Labels{"/products/", "/blog/", "/help/", "/about/", "/careers/", "/press/", "other", "error"}));
    card->setLive(true);
    EXPECT_EQ(labelsOf(card->legend()).back(), "fetching");
    // Two from the end is the entry just before "fetching", which a live map marks with a hollow
    // dot.
    EXPECT_TRUE(card->legend().entries()[labelsOf(card->legend()).size() - 2].hollow);
    card->setLive(false);
    model().setMapColor(MapColorMode::depth);
    // The longest chain of parents in the tree has three links (start page, section, item,
    // detail), yet the legend still lists 4 clicks.
    EXPECT_EQ(labelsOf(card->legend()), (Labels{"0 clicks", "1 click", "2 clicks", "3 clicks", "4 clicks"}));
    model().setMapColor(MapColorMode::status);
    EXPECT_EQ(labelsOf(card->legend()), (Labels{"2xx", "3xx", "4xx", "5xx"}));
    // With no pages there are no sections to name, and "other" goes too; the error entry stays.
    model().scene().replace(SiteGraph("https://shop.example/"));
    model().setMapColor(MapColorMode::section);
    EXPECT_EQ(labelsOf(card->legend()), (Labels{"error"}));
}

// The canvas keeps 74 free above for the header, and below the legend's height plus 38. The bottom
// inset must therefore grow with the legend when it wraps, or the map would run under its extra
// lines.
TEST_F(MapCardTest, AWrappingLegendPushesTheMapUp)
{
    EXPECT_EQ(card->canvas().insets().top, 74);
    const double oneLine = card->legendHeight();
    EXPECT_EQ(card->canvas().insets().bottom, oneLine + 38);
    card->setGeometry(20, 20, 340, 600);
    // Lets pending layout events run, so the heights read next belong to the narrow card.
    QApplication::processEvents();
    EXPECT_GT(card->legendHeight(), oneLine);
    EXPECT_EQ(card->canvas().insets().bottom, card->legendHeight() + 38);
    EXPECT_LE(card->legend().width(), MapLegend::maximumWidth);
}

// A new crawl's map opens as the fit button shows it, every page below the header, whatever the
// last crawl's map was zoomed to or moved by.
TEST_F(MapCardTest, ANewCrawlsMapOpensFitted)
{
    auto& scene = model().scene();
    // Without animation, two pictures of the same state are equal pixel for pixel, which the last
    // check relies on.
    scene.animate = false;
    const auto shown = [&] { return card->canvas().grab().toImage(); };
    MapZoomButtons::zoom(model(), 1.25);
    MapZoomButtons::zoom(model(), 1.25);
    scene.pan = {30, -60};
    // Draws the zoomed and moved map once, so that the canvas really holds the old crawl's view
    // before the tree is replaced.
    shown();
    scene.replace(test::shopTree(40));
    model().bumpMapRevision();
    const QImage opened = shown();
    const MapFrame frame =
        scene.frame({double(card->canvas().width()), double(card->canvas().height())}, card->canvas().insets());
    // Collects addresses instead of counting, so a failure names the pages that reach above the
    // top inset. A dot is cut when its centre less its radius lies above that line.
    std::vector<std::string> cut;
    for (int i = 0; i < scene.graph().count(); ++i)
        if (card->canvas().mapPainter().view().point(scene, i, frame).y - scene.dotRadius(i) <
            card->canvas().insets().top)
            cut.push_back(scene.graph().nodes()[static_cast<std::size_t>(i)].url);
    EXPECT_EQ(cut, std::vector<std::string>{});
    // Fitting a map that opened fitted must change nothing, so the picture from before has to
    // match the one after.
    MapZoomButtons::zoom(model(), 0);
    EXPECT_TRUE(opened == shown());
}

TEST_F(MapCardTest, TheColourPickerShowsAtTheAdvancedLevelOnly)
{
    EXPECT_FALSE(card->showsColourPicker());
    EXPECT_TRUE(card->layoutSwitch().isVisibleTo(card));
    model().setDetail(Detail::advanced);
    EXPECT_TRUE(card->showsColourPicker());
    EXPECT_EQ(card->colourPicker().face().title, "Section");
    card->chooseColourMode(MapColorMode::speed);
    EXPECT_EQ(model().mapColor(), MapColorMode::speed);
    EXPECT_EQ(card->colourPicker().face().title, "Speed");
    // Sends the switch's signal directly, with the option's id. The choice has to reach the scene
    // as well as the model, since the scene is what gets drawn.
    emit card->layoutSwitch().selectionChanged(QStringLiteral("constellation"));
    EXPECT_EQ(model().mapStyle(), MapStyle::constellation);
    EXPECT_EQ(model().scene().style, MapStyle::constellation);
}

// Calls the card's handlers directly with a node and a position, so no dot has to be hit with a
// real mouse event.
TEST_F(MapCardTest, HoverShowsTheTooltipAndClicksOpenTheInspector)
{
    const auto revision = model().mapRevision();
    card->hovered(5, QPointF(300, 200));
    EXPECT_EQ(model().scene().hover, 5);
    EXPECT_EQ(model().mapRevision(), revision + 1);
    ASSERT_NE(card->tooltip(), nullptr);
    // A tooltip that took mouse events would lie between the pointer and the canvas and could end
    // the hover that opened it.
    EXPECT_TRUE(card->tooltip()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(card->tooltip()->content(), MapTooltip::contentFor(model().scene().graph().nodes()[5]));
    card->hovered(std::nullopt, QPointF(0, 0));
    EXPECT_EQ(card->tooltip(), nullptr);
    card->hovered(999, QPointF(10, 10)); // beyond the tree: no tooltip
    EXPECT_EQ(card->tooltip(), nullptr);

    const auto& queued = model().scene().graph().nodes()[5];
    card->selected(5);
    EXPECT_EQ(model().route(), Route::inspector(queued.url)); // whatever the page's state
    // No page has this index, so the route stays at the page opened before.
    card->selected(999);
    EXPECT_EQ(model().route(), Route::inspector(queued.url));
    std::vector<int> handled;
    // A handler of the host's own takes the place of opening the inspector: it gets the node and
    // the route does not move.
    card->onSelect([&handled](int node) { handled.push_back(node); });
    card->selected(2);
    EXPECT_EQ(handled, std::vector<int>{2});
    EXPECT_EQ(model().route(), Route::inspector(queued.url));
}

TEST_F(MapCardTest, ThePreparingNoticeShowsOnlyOnALiveMap)
{
    shell->runner();
    EXPECT_FALSE(card->notice().shown());
    model().setUrlInput("https://shop.example/");
    model().start();
    // Stops the test here if nothing is being prepared, because the text is dereferenced below.
    ASSERT_TRUE(model().preparing().has_value());
    EXPECT_FALSE(card->notice().shown()); // not live
    card->setLive(true);
    EXPECT_TRUE(card->notice().shown());
    EXPECT_EQ(card->notice().phase(), QString::fromStdString(*model().preparing()));
    // It stands clear of the root's dot and label at the map's centre.
    const MapFrame frame =
        model().scene().frame({double(card->width()), double(card->height())}, card->canvas().insets());
    // Reaches 20 to each side of the root's centre and 20 above it, but 34 below, where the label
    // hangs.
    const QRectF root(frame.x - 20, frame.y - 20, 40, 54);
    EXPECT_FALSE(QRectF(card->notice().geometry()).intersects(root))
        << card->notice().geometry().top() << " against the root at " << frame.y;
    card->setLive(false);
    EXPECT_FALSE(card->notice().shown());
}

// The pump redraws the map within a turn of an applied event, and an idle canvas starts again.
TEST_F(MapCardTest, AnIdleCanvasStartsAgainOnAnEvent)
{
    model().setUrlInput("https://shop.example/");
    model().start();
    ASSERT_TRUE(test::waitUntil([&] { return model().active(); }));
    shell->runner().end(CrawlState::stopped);
    ASSERT_TRUE(test::waitUntil([&] { return !model().active() && !model().scene().live; }));
    // The canvas settles whether to go on animating when it draws, so each turn of the wait forces
    // a frame.
    ASSERT_TRUE(test::waitUntil([&] {
        card->canvas().repaint();
        return !card->canvas().animating();
    }, 5s));
    // Read once the map is at rest, so a higher number can be put down to the event sent next.
    const auto revision = model().mapRevision();
    FetchedPage page;
    page.url = "https://shop.example/";
    page.state = "done";
    page.status = 200;
    shell->runner().send(CrawlEvent::fetchFinished(page));
    ASSERT_TRUE(test::waitUntil([&] { return model().mapRevision() > revision; }, 1s));
    EXPECT_TRUE(card->canvas().animating());
}

TEST(MapTooltip, Rows)
{
    const auto node = [](State state, int status, double time, int issues, bool sitemap) {
        SiteGraph::Node node;
        node.url = "https://shop.example/a?b=1";
        node.state = state;
        node.status = status;
        node.responseTime = time;
        node.issues = issues;
        node.level = 2;
        node.viaSitemap = sitemap;
        return node;
    };
    using Row = MapTooltip::Row;
    auto content = MapTooltip::contentFor(node(State::queued, 0, 0, 0, false));
    // The address leaves out the scheme and host but keeps the query.
    EXPECT_EQ(content.address, "/a?b=1");
    // A queued page has no answer yet, so the rows for response time and issues are missing rather
    // than shown as zero.
    EXPECT_EQ(content.rows, (std::vector<Row>{{"Status", "queued", std::nullopt}, {"Clicks from start", "2", std::nullopt}}));
    EXPECT_EQ(content.note, "Found through a link");
    EXPECT_EQ(MapTooltip::contentFor(node(State::fetching, 0, 0, 0, true)).rows[0].value, "fetching\u2026");
    EXPECT_EQ(MapTooltip::contentFor(node(State::blocked, 0, 0, 0, true)).note, "Listed in the sitemap");
    struct Case {
        int status;
        DynamicColor color;
    } cases[] = {{200, Studio::ink2}, {301, Studio::warning}, {404, Studio::critical}, {503, Studio::serverError}};
    // The status row takes its colour from the class of the code: plain ink for 2xx, then a tone
    // each for 3xx, 4xx and 5xx. A time of 0.25 seconds reads as 250 ms.
    for (const auto& c : cases) {
        content = MapTooltip::contentFor(node(c.status >= 400 ? State::failed : State::done, c.status, 0.25, 3, false));
        EXPECT_EQ(content.rows[0], (Row{"Status", QString::number(c.status), c.color})) << c.status;
        ASSERT_EQ(content.rows.size(), 4u);
        EXPECT_EQ(content.rows[2], (Row{"Server response", "250 ms", std::nullopt}));
        EXPECT_EQ(content.rows[3], (Row{"Issues", "3", std::nullopt}));
        EXPECT_EQ(content.note, "Click to open in the Page Inspector");
    }
    // Where a click selects the dot (the site map), the note says that.
    EXPECT_EQ(MapTooltip::contentFor(node(State::done, 200, 0.25, 0, false), MapTooltip::Click::selects).note,
              "Click to select this page");
}

// The map draws its pulses and highlights with the design system's own state colours.
TEST(MapColors, TonesAreTheDesignSystems)
{
    // Both appearances are resolved, as a tone could agree in one and differ in the other.
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        const MapColors colors(appearance == Appearance::dark);
        const auto same = [appearance](const MapColor& map, DynamicColor studio) {
            return mapqt::color(map) == studio.resolve(appearance);
        };
        EXPECT_TRUE(same(colors.pulse, Studio::red.accent));
        EXPECT_TRUE(same(colors.complete, Studio::ok));
        EXPECT_TRUE(same(colors.critical, Studio::critical));
        EXPECT_TRUE(same(colors.warning, Studio::warning));
        EXPECT_TRUE(same(colors.info, Studio::info));
    }
}

TEST(FlowRow, WrapsItsItems)
{
    QWidget holder;
    auto* flow = new FlowRow(&holder, 12, 6);
    std::vector<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget(&holder);
        item->setFixedSize(100, 14);
        flow->addWidget(item);
        items.push_back(item);
    }
    // Two items and a gap take 100 + 12 + 100 = 212 of the 220; a third would need 324 and wraps.
    // Two lines of 14 with 6 between them make 34.
    EXPECT_EQ(flow->heightForWidth(220), 34);
    EXPECT_EQ(flow->widthForWidth(220), 212);
    // The preferred size is that of one unbroken line.
    EXPECT_EQ(flow->sizeHint(), QSize(324, 14));
    flow->setGeometry(QRect(0, 0, 220, 34));
    EXPECT_EQ(items[1]->geometry(), QRect(112, 0, 100, 14));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 20, 100, 14));
    QWidget empty;
    EXPECT_EQ((new FlowRow(&empty, 4, 4))->heightForWidth(100), 0);
}

TEST(DotGrid, DotsEveryTwentyPoints)
{
    // Dots start 10 in from each edge and step by 20, and one that would fall on the far edge is
    // left out: x = 50 and y = 30 here, and x = 10 in the next case. For 400 by 300 that gives 20
    // columns, 10 to 390, and 15 rows, 10 to 290.
    EXPECT_EQ(DotGrid::corners({50, 30}), (std::vector<QPointF>{{10, 10}, {30, 10}}));
    EXPECT_TRUE(DotGrid::corners({10, 400}).empty());
    EXPECT_EQ(DotGrid::corners({400, 300}).size(), 20u * 15u);
}

} // namespace
} // namespace talvix
