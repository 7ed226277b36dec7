#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include "MapTesting.h"
#include "TalvixApp/Map/FrameProbe.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/Support/EventLoop.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// A canvas over a resting scene of the shop site, on a clock the test moves.
class SiteMapCanvasTest : public test::ScreensTest {
protected:
    void SetUp() override
    {
        test::ScreensTest::SetUp();
        scene.animate = false;
        scene.replace(test::shopTree(60));
        canvas = std::make_unique<SiteMapCanvas>(scene, [this] { return now; });
        canvas->resize(800, 600);
        canvas->onHover([this](std::optional<int> node, QPointF at) { hovers.emplace_back(node, at); });
        canvas->onSelect([this](int node) { selections.push_back(node); });
        canvas->onViewChanged([this] { ++viewChanges; });
        test::showOffscreen(*canvas);
        canvas->grab(); // one frame lays the map out
    }

    QPointF pointOf(int node)
    {
        const MapFrame frame = scene.frame({800, 600}, canvas->insets());
        const MapPoint point = canvas->mapPainter().view().point(scene, node, frame);
        return {point.x, point.y};
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove && pressed ? Qt::MouseButtons(Qt::LeftButton) : held, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &event);
    }
    void drag(QPointF from, QPointF to)
    {
        pressed = true;
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        pressed = false;
        mouse(QEvent::MouseButtonRelease, to);
    }
    void wheel(QPoint pixels, QPoint angle)
    {
        QWheelEvent event(QPointF(400, 300), canvas->mapToGlobal(QPointF(400, 300)), pixels, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas.get(), &event);
        EXPECT_TRUE(event.isAccepted());
    }

    double now = 10;
    bool pressed = false;
    MapScene scene{"https://shop.example/"};
    std::unique_ptr<SiteMapCanvas> canvas;
    std::vector<std::pair<std::optional<int>, QPointF>> hovers;
    std::vector<int> selections;
    int viewChanges = 0;
};

TEST_F(SiteMapCanvasTest, HoverFindsTheDotWithinNinePoints)
{
    const QPointF root = pointOf(0);
    mouse(QEvent::MouseMove, root + QPointF(8.5, 0));
    mouse(QEvent::MouseMove, root + QPointF(0, 9.5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas.get(), &leave);
    ASSERT_EQ(hovers.size(), 3u);
    EXPECT_EQ(hovers[0].first, 0);
    EXPECT_EQ(hovers[0].second, root + QPointF(8.5, 0));
    EXPECT_EQ(hovers[1].first, std::nullopt);
    EXPECT_EQ(hovers[2], (std::pair<std::optional<int>, QPointF>{std::nullopt, QPointF(0, 0)}));
}

TEST_F(SiteMapCanvasTest, ClicksSelectAndDragsOfFourPointsPan)
{
    const QPointF root = pointOf(0);
    drag(root, root + QPointF(3, 0)); // too short to drag: a click on the root
    EXPECT_EQ(scene.pan, (MapSize{0, 0}));
    EXPECT_EQ(selections, std::vector<int>{0});
    drag(root + QPointF(20, 20), root + QPointF(20, 20)); // a click on no dot selects nothing
    EXPECT_EQ(selections.size(), 1u);

    drag({100, 100}, {130, 80});
    EXPECT_EQ(scene.pan, (MapSize{30, -20}));
    drag({100, 100}, {110, 100}); // the next drag starts from the pan the last one left
    EXPECT_EQ(scene.pan, (MapSize{40, -20}));
    pressed = true;
    mouse(QEvent::MouseButtonPress, {200, 200});
    mouse(QEvent::MouseMove, {260, 200});
    mouse(QEvent::MouseMove, {200, 200}); // back where it began
    pressed = false;
    mouse(QEvent::MouseButtonRelease, {200, 200});
    EXPECT_EQ(scene.pan, (MapSize{40, -20}));
    EXPECT_EQ(selections.size(), 1u); // a drag is no click
    EXPECT_GE(viewChanges, 3);
}

TEST_F(SiteMapCanvasTest, TheWheelZoomsWithinItsLimits)
{
    struct Case {
        double from;
        QPoint pixels;
        QPoint angle;
        double to;
    } cases[] = {
        {1, {0, 10}, {0, 0}, 1.1},   // a trackpad's pixels
        {1, {0, 0}, {0, 120}, 1.1},  // one wheel notch counts as 10
        {0.6, {0, -60}, {0, 0}, 0.5}, // clamped below
        {3, {0, 100}, {0, 0}, 4},    // and above
    };
    for (const auto& c : cases) {
        scene.zoom = c.from;
        wheel(c.pixels, c.angle);
        EXPECT_DOUBLE_EQ(scene.zoom, c.to) << c.from;
    }
    EXPECT_DOUBLE_EQ(SiteMapCanvas::zoomed(1, -10), 0.9);
}

// Zoomed in, the map passes under the header its host keeps room for, not through its text.
TEST_F(SiteMapCanvasTest, AZoomedMapStaysOutOfTheRoomKeptForTheHeader)
{
    canvas->setInsets({74, 0, 60, 0});
    scene.zoom = 4;
    const QImage zoomed = canvas->grab().toImage();
    MapScene empty("https://shop.example/");
    SiteMapCanvas blank(empty, [this] { return now; });
    blank.resize(800, 600);
    test::showOffscreen(blank);
    const QImage nothing = blank.grab().toImage();
    ASSERT_EQ(zoomed.size(), nothing.size());
    const auto differing = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < zoomed.width(); ++x)
                count += zoomed.pixel(x, y) != nothing.pixel(x, y);
        return count;
    };
    const int headerBottom = static_cast<int>((74 - 8) * zoomed.devicePixelRatio());
    EXPECT_EQ(differing(0, headerBottom), 0);
    EXPECT_GT(differing(headerBottom, zoomed.height()), 1000);
}

// The host moves the map's room (a header grown by a row, a legend by a line) after a frame was
// drawn: the next frame draws the pages where the fit button would, not where the room was.
TEST_F(SiteMapCanvasTest, MovedInsetsMoveTheDrawingAtOnce)
{
    canvas->setInsets({74, 0, 60, 0});
    canvas->grab();
    canvas->setInsets({84, 0, 60, 0});
    const QImage moved = canvas->grab().toImage();
    scene.invalidate(); // what the fit button does to a map neither zoomed nor moved
    EXPECT_TRUE(moved == canvas->grab().toImage());
}

TEST_F(SiteMapCanvasTest, DrawsFramesOnlyWhileTheMapMoves)
{
    Theme::instance().setReduceMotion(false);
    canvas->grab();
    EXPECT_FALSE(canvas->animating()); // at rest after a frame
    canvas->setRevision(1);
    EXPECT_TRUE(canvas->animating());
    EXPECT_EQ(canvas->frameInterval(), 16);
    canvas->grab();
    EXPECT_FALSE(canvas->animating());

    scene.apply(CrawlEvent::discovered("https://shop.example/new", "https://shop.example/", 1, DiscoverySource::link), now);
    canvas->setRevision(2);
    canvas->grab();
    EXPECT_TRUE(canvas->animating()); // a young dot keeps it going
    now += 1;
    canvas->grab();
    EXPECT_FALSE(canvas->animating());

    Theme::instance().setReduceMotion(true);
    canvas->setRevision(3);
    EXPECT_EQ(canvas->frameInterval(), 250);
    canvas->hide();
    EXPECT_FALSE(canvas->animating());
    EXPECT_EQ(canvas->accessibleName(), "Site map");
    EXPECT_EQ(canvas->accessibleDescription(), QString::number(scene.graph().count()) + " pages");
}

TEST_F(SiteMapCanvasTest, AChangeHeldBackByTheRebuildIntervalIsStillShown)
{
    // Above 4,000 pages the drawing is rebuilt at most every 1/30 s; nothing else moves here.
    scene.replace(test::shopTree(6000));
    ASSERT_GT(scene.graph().count(), 4000);
    canvas->setRevision(1);
    for (int frame = 0; frame < 4; ++frame) {
        now += 1;
        canvas->grab();
    }
    const auto builds = canvas->mapPainter().layerBuilds();
    now += 1;
    canvas->grab();
    ASSERT_EQ(canvas->mapPainter().layerBuilds(), builds) << "the map should be at rest";
    scene.highlight = std::vector<int>{1, 2, 3};
    scene.invalidate();
    canvas->grab();
    EXPECT_EQ(canvas->mapPainter().layerBuilds(), builds + 1);
    QApplication::processEvents(); // no repaint left waiting
    scene.highlight.reset(); // cleared too soon after the last drawing to be drawn at once
    scene.invalidate();
    now += 0.01;
    canvas->grab();
    EXPECT_EQ(canvas->mapPainter().layerBuilds(), builds + 1);
    EXPECT_TRUE(canvas->catchingUp());
    now += 0.05;
    EXPECT_TRUE(test::waitUntil([&] { return canvas->mapPainter().layerBuilds() == builds + 2; }));
    EXPECT_FALSE(canvas->catchingUp());
}

TEST(FrameProbe, ReportsEveryTwoSeconds)
{
    double now = 5;
    std::vector<std::string> lines;
    FrameProbe probe([&now] { return now; }, [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(probe.windowStart(), 5);
    probe.record(0.004, 100);
    now = 6.9;
    probe.record(0.008, 120);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(probe.frames(), 2);
    EXPECT_DOUBLE_EQ(probe.drawWorst(), 0.008);
    now = 7;
    probe.record(0.006, 130);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "map fps=1.5 draw_avg_ms=6.00 draw_worst_ms=8.00 nodes=130\n");
    EXPECT_EQ(probe.frames(), 0);
    EXPECT_EQ(probe.windowStart(), 7);
}

} // namespace
} // namespace talvix
