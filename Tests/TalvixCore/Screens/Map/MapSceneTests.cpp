/*
 * Drives a MapScene with crawl events, whole-tree replacements and steps at hand-picked times in
 * seconds, and checks the state it would draw from. An event changes the graph and the marks at
 * once; the following step lays the tree out, moves the dots and drops marks that have run their
 * course. Several tests therefore look at the scene between an event and its step, where the graph
 * and the layout differ. Times are passed in as plain numbers, so results do not depend on how
 * fast the tests run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/MapScene.h"

namespace talvix {
namespace {

const std::string root = "https://site.test/";

// The path is relative to the root, while the parent is a full address. The third argument stays 1
// even for a page found below another page, as with "a/child" further down.
CrawlEvent found(const std::string& path, std::optional<std::string> parent = root)
{
    return CrawlEvent::discovered(root + path, std::move(parent), 1, DiscoverySource::link);
}

// Takes the full address, unlike found().
CrawlEvent fetched(const std::string& url)
{
    FetchedPage page;
    page.url = url;
    page.state = "done";
    page.status = 200;
    return CrawlEvent::fetchFinished(page);
}

// A tree of a root with `children` pages under it.
SiteGraph fan(int children)
{
    SiteGraph graph(root);
    graph.add(root, std::nullopt, false);
    // Nodes are numbered in the order they are added: the root is 0, p0 is 1, p1 is 2. The tests
    // below rely on these indexes, and on fan(n) holding n + 1 nodes.
    for (int i = 0; i < children; ++i)
        graph.add(root + "p" + std::to_string(i), std::string_view(root), false);
    return graph;
}

TEST(MapScene, StartsEmptyAndAtRest)
{
    MapScene scene(root);
    EXPECT_EQ(scene.layoutRevision(), -1);
    // Ten seconds before time 0, so a scene whose clock starts at 0 has no recent birth to
    // animate.
    EXPECT_EQ(scene.lastBorn(), -10);
    EXPECT_EQ(scene.shownLevels(), 1);
    EXPECT_EQ(scene.zoom, 1);
    EXPECT_EQ(scene.detailLimit, 2000);
    EXPECT_TRUE(scene.isAnimating(0)); // the first layout is pending
    scene.step(0);
    EXPECT_FALSE(scene.isAnimating(1));
}

TEST(MapScene, ASharedTreeStaysAsItWasTaken)
{
    MapScene scene(root);
    scene.replace(fan(2));
    auto taken = scene.sharedGraph();
    EXPECT_EQ(taken.get(), &scene.graph()); // taking it copies nothing
    // The tree has two holders now, so the scene has to change a copy of its own: the taken one
    // keeps its three nodes while the scene's grows to four.
    scene.apply(found("late"), 1);
    scene.apply(fetched(root + "p0"), 2);
    EXPECT_EQ(*taken, fan(2));
    EXPECT_EQ(scene.graph().count(), 4);
    EXPECT_EQ(scene.graph().nodes()[1].status, 200);
    // Held by the scene alone again, the tree changes in place.
    taken.reset();
    // The address is read after the second holder has let go. If the next event copied the tree
    // without need, the address would differ.
    const auto* own = &scene.graph();
    scene.apply(found("later"), 3);
    EXPECT_EQ(&scene.graph(), own);
}

TEST(MapScene, NewDotsStartOnTheirParent)
{
    MapScene scene(root);
    // Without animation one step puts a dot on its final place, so the position read after step(3)
    // is where the parent stays.
    scene.animate = false;
    // No step follows before the checks: the event itself adds the dot and its birth time, which
    // keeps the arrays as long as the node list.
    scene.apply(CrawlEvent::discovered(root, std::nullopt, 0, DiscoverySource::seed), 1);
    ASSERT_EQ(scene.shownX().size(), 1u);
    EXPECT_EQ(scene.shownX()[0], 0); // the root has no parent: the centre
    EXPECT_EQ(scene.born()[0], 1);
    scene.apply(found("a"), 2);
    scene.step(3);
    const double parentX = scene.shownX()[1], parentY = scene.shownY()[1];
    EXPECT_NE(parentX, 0);

    const auto generation = scene.staticGeneration();
    // Again checked before any step, because the next one would move the child from its parent
    // towards its own place.
    scene.apply(found("a/child", root + "a"), 3.5);
    ASSERT_EQ(scene.shownX().size(), 3u);
    EXPECT_EQ(scene.shownX()[2], parentX);
    EXPECT_EQ(scene.shownY()[2], parentY);
    EXPECT_EQ(scene.velX()[2], 0);
    EXPECT_EQ(scene.born()[2], 3.5);
    EXPECT_EQ(scene.lastBorn(), 3.5);
    EXPECT_GT(scene.staticGeneration(), generation);

    // A page known already and a resource add no dot, but the drawing is stale all the same.
    for (const auto& event : {found("a"), CrawlEvent::discovered(root + "x.png", root, 1, DiscoverySource::resource)}) {
        // Generations are compared with the value just before the event, since the rule is that
        // the number grows, not by how much.
        const auto before = scene.staticGeneration();
        scene.apply(event, 4);
        EXPECT_EQ(scene.shownX().size(), 3u);
        EXPECT_GT(scene.staticGeneration(), before);
    }
}

TEST(MapScene, FetchMarks)
{
    MapScene scene(root);
    scene.replace(fan(2));
    scene.step(0);
    const auto generation = scene.staticGeneration();
    // An address the tree does not hold leaves no mark and asks for no redraw.
    scene.apply(CrawlEvent::fetchStarted(root + "nowhere"), 1);
    EXPECT_TRUE(scene.fetching().empty());
    EXPECT_EQ(scene.staticGeneration(), generation);
    scene.apply(CrawlEvent::fetchStarted(root + "p0"), 1);
    // Marks are keyed by node index and hold the time of the event: p0 is node 1, started at 1.
    EXPECT_EQ(scene.fetching(), (std::map<int, double>{{1, 1.0}}));
    EXPECT_EQ(scene.staticGeneration(), generation); // the fetching mark is drawn each frame
    scene.apply(fetched(root + "p0"), 2);
    scene.apply(fetched(root + "p1"), 2.5); // no start seen: it flashes all the same
    EXPECT_TRUE(scene.fetching().empty());
    EXPECT_EQ(scene.finishedAt(), (std::map<int, double>{{1, 2.0}, {2, 2.5}}));
    // A flash is kept at an age of 1.3 s and gone at 1.4 s. Here p0 is 1.3 s old and p1 0.8 s, so
    // both stay; at 3.45 p0 is 1.45 s old and goes; at 3.9 p1 reaches 1.4 s and goes too.
    scene.step(3.3);
    EXPECT_EQ(scene.finishedAt(), (std::map<int, double>{{1, 2.0}, {2, 2.5}}));
    scene.step(3.45);
    EXPECT_EQ(scene.finishedAt(), (std::map<int, double>{{2, 2.5}}));
    EXPECT_TRUE(scene.isAnimating(3.5));
    scene.step(3.9);
    EXPECT_TRUE(scene.finishedAt().empty());
    EXPECT_FALSE(scene.isAnimating(3.9));
}

TEST(MapScene, LayoutsComeFromStepsAtMostEvery120Milliseconds)
{
    MapScene scene(root);
    scene.apply(CrawlEvent::discovered(root, std::nullopt, 0, DiscoverySource::seed), 0);
    scene.step(0);
    EXPECT_EQ(scene.lastLayoutAt(), 0);
    for (int i = 0; i < 50; ++i)
        scene.apply(found("p" + std::to_string(i)), 0.01);
    EXPECT_EQ(scene.layout().x.size(), 1u); // events never lay out

    scene.apply(fetched(root + "p0"), 0.01);
    // Holds 51 positions although the layout still has one: the new dots wait on their parent.
    const auto shown = scene.shownX();
    // Only 0.1 s after the layout at 0, so this step may not lay out again. It still keeps the
    // flash of p0 and reports that there is more to animate.
    scene.step(0.1);
    EXPECT_EQ(scene.layout().x.size(), 1u);
    EXPECT_EQ(scene.shownX(), shown); // no dot moves while new dots wait for their places
    EXPECT_EQ(scene.finishedAt().size(), 1u);
    EXPECT_TRUE(scene.isAnimating(0.1));

    // 0.13 s after the last layout the 0.12 s are over, and one layout takes in all 50 pages
    // together.
    scene.step(0.13);
    EXPECT_EQ(scene.layout().x.size(), 51u);
    EXPECT_EQ(scene.layoutRevision(), scene.graph().structureRevision());
    EXPECT_EQ(scene.sectionSlots(), scene.graph().paletteSlots(6));

    // After a replace the next step lays out at once, whatever the time.
    scene.replace(fan(500));
    // Just 0.01 s after the last layout, which would be too soon had the tree not been replaced.
    // The dots land on their places without springing, and births of 0 keep 501 old pages from
    // growing in as new.
    scene.step(0.14);
    ASSERT_EQ(scene.shownX().size(), 501u);
    EXPECT_EQ(scene.shownX(), scene.layout().x);
    EXPECT_EQ(scene.shownY(), scene.layout().y);
    EXPECT_EQ(scene.born(), std::vector<double>(501, 0));
    EXPECT_EQ(scene.shownLevels(), 1);
}

// A tree laid out before it reaches the scene stands as the scene's own first step would place it,
// before any step; one laid out in another style than the scene's is laid out again by that step.
TEST(MapScene, TreeLaidOutAheadStandsAsTheStepWouldPlaceIt)
{
    for (const MapStyle ahead : {MapStyle::rings, MapStyle::constellation}) {
        MapScene stepped(root);
        stepped.style = MapStyle::rings;
        stepped.replace(fan(40));
        stepped.step(3);

        MapScene scene(root);
        scene.style = MapStyle::rings;
        // The layout is made before the scene holds the tree, and is kept if its style is the
        // scene's. Otherwise the shown positions stay empty until the step.
        scene.replace(MapScene::laidOut(fan(40), ahead));
        const bool kept = ahead == scene.style;
        SCOPED_TRACE(kept ? "same style" : "other style");
        EXPECT_EQ(scene.shownX().empty(), !kept);
        EXPECT_EQ(scene.layoutRevision() == scene.graph().structureRevision(), kept);
        scene.step(3);
        EXPECT_EQ(scene.layout(), stepped.layout());
        EXPECT_EQ(scene.shownX(), stepped.shownX());
        EXPECT_EQ(scene.shownY(), stepped.shownY());
        EXPECT_EQ(scene.born(), stepped.born());
        EXPECT_EQ(scene.sectionSlots(), stepped.sectionSlots());
        EXPECT_EQ(scene.shownLevels(), stepped.shownLevels());
        // Even the tree that had to be laid out again is placed directly, with no dots left
        // springing.
        EXPECT_FALSE(scene.moving());
    }
}

TEST(MapScene, ReplaceThenApplyKeepsBirthsAligned)
{
    MapScene scene(root);
    scene.replace(fan(3));
    // Between a replace and its step there are no dots. An event that added one here would put the
    // new page's birth at index 0, the root's; instead the step creates all five entries at once.
    scene.apply(found("new"), 5);
    EXPECT_TRUE(scene.shownX().empty());
    EXPECT_TRUE(scene.born().empty());
    scene.step(5.01);
    ASSERT_EQ(scene.born().size(), 5u);
    EXPECT_EQ(scene.born()[0], 0); // the root is not born again
    EXPECT_EQ(scene.shownX(), scene.layout().x);
}

TEST(MapScene, ReplaceDropsViewStateOfTheOldTree)
{
    MapScene scene(root);
    scene.replace(fan(5));
    // These indexes belong to the six nodes of the old tree. The next one has nodes 0 and 1, so a
    // kept pin on 3 or hover on 4 would point past its end.
    scene.highlight = std::vector<int>{1, 2};
    scene.highlightColor = MapTone::of(Severity::critical);
    scene.pinned = 3;
    scene.hover = 4;
    scene.zoom = 2;
    scene.pan = {30, -40};
    // Tells of the crawl rather than of the old tree's nodes, so it is the one value set here that
    // outlives the replace.
    scene.live = true;
    scene.finishingSince = 1;
    scene.replace(fan(1));
    EXPECT_EQ(scene.highlight, std::nullopt);
    EXPECT_EQ(scene.highlightColor, std::nullopt);
    EXPECT_EQ(scene.pinned, std::nullopt);
    EXPECT_EQ(scene.hover, std::nullopt);
    EXPECT_EQ(scene.finishingSince, std::nullopt);
    // Another crawl's map opens fitted, whatever the last one was zoomed to or moved by.
    EXPECT_EQ(scene.zoom, 1);
    EXPECT_EQ(scene.pan, (MapSize{0, 0}));
    EXPECT_TRUE(scene.live);
}

// Each view finds the map as it left it, and a view that never looked at this tree finds it fitted.
TEST(MapScene, EachViewpointKeepsItsOwnZoomAndPan)
{
    MapScene scene(root);
    scene.replace(fan(5));
    scene.lookFrom("dashboard");
    scene.zoom = 1.5;
    scene.pan = {20, 10};
    auto generation = scene.staticGeneration();
    // Switching stores zoom and pan under the view being left and brings back those of the view
    // entered, or the fitted ones on a first look. The drawing is stale after that, hence the
    // higher generation.
    scene.lookFrom("site map");
    EXPECT_EQ(scene.zoom, 1);
    EXPECT_EQ(scene.pan, (MapSize{0, 0}));
    EXPECT_GT(scene.staticGeneration(), generation);
    scene.zoom = 3;
    scene.lookFrom("dashboard");
    EXPECT_EQ(scene.zoom, 1.5);
    EXPECT_EQ(scene.pan, (MapSize{20, 10}));
    generation = scene.staticGeneration();
    scene.lookFrom("dashboard"); // the same view again changes nothing
    EXPECT_EQ(scene.staticGeneration(), generation);
    scene.lookFrom("site map");
    EXPECT_EQ(scene.zoom, 3);

    // Another crawl's map opens fitted in every view.
    scene.replace(fan(2));
    // Two of these views had a stored zoom for the old tree, and "issues" was never entered; all
    // three must open alike.
    for (const char* view : {"dashboard", "site map", "issues"}) {
        scene.lookFrom(view);
        EXPECT_EQ(scene.zoom, 1) << view;
        EXPECT_EQ(scene.pan, (MapSize{0, 0})) << view;
    }
}

TEST(MapScene, SpringsAndTimeSteps)
{
    MapScene scene(root);
    scene.apply(CrawlEvent::discovered(root, std::nullopt, 0, DiscoverySource::seed), 0);
    scene.step(0);
    scene.apply(found("a"), 0.05);
    // A 0.2 s frame lays out and moves the new dot from the centre by one spring step of
    // 1/30 s; the next frame, 0.5 s later, by one more.
    scene.step(0.2);
    const double target = scene.layout().x[1];
    const double h = 1.0 / 30;
    // The spring pulls with 81 times the distance and brakes with 18 times the speed, which is
    // critical damping (18 = 2 * sqrt(81)). Speed is updated first and the position then uses the
    // new speed. From rest at 0 this gives a speed of 2.7 and a position of 0.09 times the target;
    // the second step gives 3.537 and 0.2079. Swapping the two updates would change both
    // positions.
    double velocity = 81 * target * h, shown = velocity * h;
    EXPECT_NEAR(scene.velX()[1], velocity, 1e-12);
    EXPECT_NEAR(scene.shownX()[1], shown, 1e-12);
    scene.step(0.7);
    velocity += (81 * (target - shown) - 18 * velocity) * h;
    shown += velocity * h;
    EXPECT_NEAR(scene.velX()[1], velocity, 1e-12);
    EXPECT_NEAR(scene.shownX()[1], shown, 1e-12);
    EXPECT_TRUE(scene.moving());
    for (double t = 0.75; t < 4; t += 1.0 / 60)
        scene.step(t);
    // Compared exactly: a spring alone only creeps closer, so the scene has to set the dot on its
    // target once it is near, or it would never come to rest.
    EXPECT_EQ(scene.shownX()[1], target);
    EXPECT_FALSE(scene.moving());
    EXPECT_FALSE(scene.isAnimating(4));

    // A new style lays out again on the next step; the dots spring from their old places.
    scene.style = MapStyle::constellation;
    scene.relayout();
    EXPECT_TRUE(scene.isAnimating(4));
    scene.step(4.02);
    EXPECT_EQ(scene.layout().style, MapStyle::constellation);
    EXPECT_NE(scene.shownX()[1], scene.layout().x[1]);
}

TEST(MapScene, WithoutAnimationEverythingLandsAtOnce)
{
    MapScene scene(root);
    scene.animate = false;
    scene.replace(fan(4));
    scene.step(0);
    scene.apply(found("p0/deep", root + "p0"), 0.5);
    scene.step(1);
    EXPECT_EQ(scene.shownX(), scene.layout().x);
    EXPECT_EQ(scene.shownLevels(), 2);
    scene.finishingSince = 1;
    // The shown value follows this while finishing lasts. After the reset below it returns to 0
    // although checked still holds 0.4.
    scene.checked = 0.4;
    scene.step(1.01);
    EXPECT_EQ(scene.rimOpacity(), 1);
    EXPECT_EQ(scene.shownChecked, 0.4);
    scene.finishingSince.reset();
    scene.step(1.02);
    EXPECT_EQ(scene.rimOpacity(), 0);
    EXPECT_EQ(scene.shownChecked, 0);
}

TEST(MapScene, FinishingEasesAndFades)
{
    MapScene scene(root);
    scene.replace(fan(1));
    scene.step(0);
    scene.finishingSince = 0;
    scene.checked = 1;
    // In the same 0.1 s the rim reaches 0.6 and the checked share 0.5, so the two ease at
    // different rates.
    scene.step(0.1);
    EXPECT_NEAR(scene.rimOpacity(), 0.6, 1e-12);
    EXPECT_NEAR(scene.shownChecked, 0.5, 1e-12);
    EXPECT_TRUE(scene.isAnimating(0.1));
    scene.finishingSince.reset();
    scene.checked.reset();
    scene.step(0.2);
    EXPECT_TRUE(scene.isAnimating(0.2)); // the light fades out
    for (double t = 0.3; t < 2; t += 0.05)
        scene.step(t);
    // Exactly 0, not nearly: the fade has to end for the scene to stop asking for frames.
    EXPECT_EQ(scene.rimOpacity(), 0);
    EXPECT_EQ(scene.shownChecked, 0);
    EXPECT_FALSE(scene.isAnimating(2));

    scene.closingSince = 2;
    EXPECT_TRUE(scene.isAnimating(2.5));
    // The closing light is 1.4 s old here and stays; at 3.6 it is 1.6 s old and the step itself
    // clears it, with no call from outside.
    scene.step(3.4);
    EXPECT_TRUE(scene.closingSince.has_value());
    scene.step(3.6);
    EXPECT_FALSE(scene.closingSince.has_value());
}

TEST(MapScene, AnimatesWhileBirthsAreYoung)
{
    MapScene scene(root);
    scene.replace(fan(1));
    scene.step(0);
    scene.apply(found("b"), 1);
    EXPECT_TRUE(scene.isAnimating(1.44));
    scene.live = true;
    EXPECT_TRUE(scene.isAnimating(100));
}

TEST(MapScene, Frames)
{
    MapScene scene(root);
    // The radius is the smaller of half the width less 74 and half the height between the insets
    // less 26, times the zoom. For 1000 x 800 that is min(426, 314) = 314, for 300 x 800 min(76,
    // 314) = 76. The last canvas has no height left between its insets and gets the least radius,
    // 20.
    struct Case {
        double width, height, zoom;
        MapFrame frame;
    } cases[] = {{1000, 800, 1, {500, 400, 314}}, {300, 800, 1, {150, 400, 76}}, {1000, 800, 2, {500, 400, 628}},
                 {100, 20, 1, {50, 65, 20}}};
    for (const auto& c : cases) {
        scene.zoom = c.zoom;
        EXPECT_EQ(scene.frame({c.width, c.height}, {60, 0, 60, 0}), c.frame) << c.width << "x" << c.height;
    }
    scene.zoom = 1;
    // Panning shifts the centre, from (500, 400) to (510, 380), and leaves the radius alone.
    scene.pan = {10, -20};
    EXPECT_EQ(scene.frame({1000, 800}, {60, 0, 60, 0}), (MapFrame{510, 380, 314}));
}

TEST(MapScene, DotRadii)
{
    MapScene scene(root);
    SiteGraph graph = fan(3);
    // These three form a chain below p0 as nodes 4, 5 and 6, so node 6 lies four levels below the
    // root.
    graph.add(root + "p0/a", std::string_view(root + "p0"), false);
    graph.add(root + "p0/a/b", std::string_view(root + "p0/a"), false);
    graph.add(root + "p0/a/b/c", std::string_view(root + "p0/a/b"), false);
    scene.replace(graph);
    EXPECT_DOUBLE_EQ(scene.dotRadius(0), 6.0);
    // A page with one child is 0.45 larger than one without, as nodes 1 and 2 show. The base size
    // falls from 4.4 to 3.0 to 2.3 with depth and stays at 2.3 from the third level on.
    EXPECT_DOUBLE_EQ(scene.dotRadius(1), 4.4 + 0.45);
    EXPECT_DOUBLE_EQ(scene.dotRadius(2), 4.4);
    EXPECT_DOUBLE_EQ(scene.dotRadius(4), 3.0 + 0.45);
    EXPECT_DOUBLE_EQ(scene.dotRadius(5), 2.3 + 0.45);
    EXPECT_DOUBLE_EQ(scene.dotRadius(6), 2.3);
    // Seven nodes now exceed the limit, which scales dots by 0.75. Dots follow the zoom less than
    // the map does: zoom 4 enlarges them 1.6 times, and zoom 0.25 shrinks them to 0.7.
    scene.detailLimit = 6;
    scene.zoom = 4;
    EXPECT_DOUBLE_EQ(scene.dotRadius(6), 2.3 * 0.75 * 1.6);
    scene.zoom = 0.25;
    EXPECT_DOUBLE_EQ(scene.dotRadius(0), 6.0 * 0.75 * 0.7);
}

TEST(MapScene, Pulses)
{
    const MapColors colors(true);
    MapScene scene(root);
    scene.finishingSince = 0;
    const auto early = scene.pulses(1, colors);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].color, colors.pulse);
    // A pulse runs for 2.6 s and the second starts half a run after the first, so at 1.3 it has
    // just left the centre. At 2.6 the first starts over.
    const auto second = scene.pulses(1.3, colors);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_DOUBLE_EQ(second[1].reach, 0);
    EXPECT_DOUBLE_EQ(scene.pulses(2.6, colors)[0].reach, 0);
    const auto half = scene.pulses(1.3, colors)[0];
    // The reach eases out towards 1.4. Half way through, 0.5 to the power 1.4 is about 0.379, so
    // the pulse is already at 1.4 * 0.621 = 0.869.
    EXPECT_NEAR(half.reach, 1.4 * (1 - std::pow(0.5, 1.4)), 1e-12);
    EXPECT_NEAR(half.reach, 0.869, 0.001);
    EXPECT_DOUBLE_EQ(half.strength, 1);
    scene.animate = false;
    EXPECT_TRUE(scene.pulses(1.3, colors).empty());

    scene.finishingSince.reset();
    // Animation is still off from above, yet the closing flash is returned: switching it off
    // silences the repeating pulses, not this one.
    scene.closingSince = 20;
    const auto flash = scene.pulses(20.09, colors);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].color, colors.complete);
    EXPECT_NEAR(flash[0].strength, 1.25, 1e-12);
    // The flash lasts 1.5 s and ends at full reach with no strength left.
    const auto end = scene.pulses(21.5, colors);
    EXPECT_DOUBLE_EQ(end[0].reach, 1.4);
    EXPECT_DOUBLE_EQ(end[0].strength, 0);
    // A time before the closing began gives strength 0 rather than a negative or leftover value.
    EXPECT_DOUBLE_EQ(scene.pulses(19, colors)[0].strength, 0);
}

} // namespace
} // namespace talvix
