#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Map/MapView.h"

namespace talvix {
namespace {

constexpr double pi = std::numbers::pi;
const std::string root = "https://site.test/";
const MapColors dark(true), light(false);
// The canvas of the frames round (400, 400) below.
constexpr MapSize canvas{800, 800};

FetchedPage fetchedPage(const std::string& url, int status, const std::string& state = "done")
{
    FetchedPage page;
    page.url = url;
    page.state = state;
    page.status = status;
    return page;
}

// A chain of `depth` pages below the root.
SiteGraph chain(int depth)
{
    SiteGraph graph(root);
    std::string parent = root;
    graph.add(root, std::nullopt, false);
    for (int i = 1; i <= depth; ++i) {
        std::string next = root + "c" + std::to_string(i);
        graph.add(next, std::string_view(parent), false);
        parent = next;
    }
    return graph;
}

// Branches of the given leaf counts: section "b<i>" with pages b<i>/0 … under b<i>.
SiteGraph branches(const std::vector<int>& leaves)
{
    SiteGraph graph(root);
    graph.add(root, std::nullopt, false);
    for (std::size_t b = 0; b < leaves.size(); ++b) {
        const std::string branch = root + "b" + std::to_string(b);
        graph.add(branch, std::string_view(root), false);
        for (int leaf = 0; leaf < leaves[b]; ++leaf)
            graph.add(branch + "/" + std::to_string(leaf), std::string_view(branch), false);
    }
    return graph;
}

// A scene showing `graph` at rest (no animation).
struct Shown {
    MapScene scene{root};
    MapView view{false, test::englishLocale()};
    explicit Shown(SiteGraph graph, MapStyle style = MapStyle::rings)
    {
        scene.animate = false;
        scene.style = style;
        scene.replace(std::move(graph));
        scene.step(0);
    }
};

double distance(MapPoint a, MapPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double measure(const std::string& text, const std::optional<std::string>& extra, double)
{
    return 6.5 * static_cast<double>(text.size() + (extra ? extra->size() + 2 : 0));
}

TEST(MapView, SpokesFollowTheRadius)
{
    MapView view;
    const std::pair<double, int> cases[] = {{150, 18}, {330, 30}, {500, 36}, {100, 18}};
    for (const auto& [radius, spokes] : cases) {
        view.setSpokes({0, 0, radius});
        EXPECT_EQ(view.spokeCount(), spokes) << radius;
    }
}

TEST(MapView, PositionsLieOnTheWeb)
{
    MapView view;
    const MapFrame frame{400, 300, 200};
    view.setSpokes({0, 0, 330});
    const MapPoint onSpoke = view.onSilk(0.5, 0, frame);
    EXPECT_NEAR(onSpoke.x, 500, 1e-9);
    EXPECT_NEAR(onSpoke.y, 300, 1e-9);
    const MapPoint between = view.onSilk(std::cos(pi / 30), std::sin(pi / 30), frame);
    EXPECT_NEAR(distance(between, {400, 300}) / 200, 0.9775 * std::cos(pi / 30), 1e-9);
    EXPECT_NEAR(distance(between, {400, 300}) / 200, 0.972, 0.001);
    const MapPoint centre = view.onSilk(0, 0.00005, frame);
    EXPECT_NEAR(centre.y, 300.01, 1e-9);
}

std::vector<double> threadRadii(const MapStaticDrawing& drawing, int spokes)
{
    std::vector<double> radii;
    for (std::size_t i = 0; i < drawing.threads.size(); i += static_cast<std::size_t>(spokes))
        radii.push_back(distance(drawing.threads[i].from, {drawing.frame.x, drawing.frame.y}));
    return radii;
}

TEST(MapView, WebThreadsFollowTheRings)
{
    Shown three(chain(3));
    const MapFrame frame{350, 350, 300};
    three.view.setSpokes(frame);
    const auto drawing = three.view.buildStatic(three.scene, frame, dark, "k", 0);
    EXPECT_EQ(drawing.spokes.size(), 27u);
    const auto radii = threadRadii(drawing, 27);
    ASSERT_EQ(radii.size(), 3u);
    EXPECT_NEAR(radii[0], 100, 1e-9);
    EXPECT_NEAR(radii[2], 300, 1e-9);
    EXPECT_NEAR(distance(drawing.spokes[0].from, {350, 350}), 18, 1e-9);
    EXPECT_NEAR(distance(drawing.spokes[0].to, {350, 350}), 315, 1e-9);

    Shown twelve(chain(12));
    const MapFrame small{100, 100, 100};
    twelve.view.setSpokes(small);
    const auto crowded = threadRadii(twelve.view.buildStatic(twelve.scene, small, dark, "k", 0), 18);
    const std::vector<double> drawn{21.5, 38.7, 52.4, 63.4, 72.2, 84.9, 93.0, 100};
    ASSERT_EQ(crowded.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(crowded[i], drawn[i], 0.06) << i;
}

TEST(MapView, DotsOfTheStaticDrawing)
{
    MapScene scene(root);
    MapView view;
    scene.colorMode = MapColorMode::section;
    scene.apply(CrawlEvent::discovered(root, std::nullopt, 0, DiscoverySource::seed), 0);
    for (const char* path : {"moved", "gone", "waiting", "blocked", "busy", "young"})
        scene.apply(CrawlEvent::discovered(root + path, root, 1, DiscoverySource::link), 0);
    scene.step(0);
    for (double t = 0.5; t < 3; t += 0.05)
        scene.step(t);
    scene.apply(CrawlEvent::fetchFinished(fetchedPage(root, 200)), 3);
    scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "moved", 301)), 3);
    scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "gone", 503)), 3);
    scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "blocked", 0, "skipped")), 3);
    scene.apply(CrawlEvent::fetchStarted(root + "busy"), 3);
    const MapFrame frame{400, 400, 300};
    view.setSpokes(frame);
    const auto drawing = view.buildStatic(scene, frame, dark, "k", 3);
    std::vector<MapDot::Kind> kinds;
    for (const auto& dot : drawing.dots)
        kinds.push_back(dot.kind);
    using Kind = MapDot::Kind;
    // Filled by slot (the pages' section, then the root's accent), error fills, redirect
    // rings, rings; the page being fetched has no dot of its own.
    EXPECT_EQ(kinds, (std::vector{Kind::fill, Kind::fill, Kind::errorFill, Kind::redirectRing, Kind::hollow,
                                  Kind::hollow, Kind::hollow}));
    EXPECT_EQ(drawing.dots[1].slot, 7);
    EXPECT_TRUE(drawing.dots[1].glint);
    EXPECT_FLOAT_EQ(drawing.dots[2].radius, static_cast<float>(scene.dotRadius(2) + 0.8));
    EXPECT_FLOAT_EQ(drawing.dots[3].radius, static_cast<float>(scene.dotRadius(1) + 1.8));
    EXPECT_FLOAT_EQ(drawing.dots[4].radius, static_cast<float>(scene.dotRadius(3) * 0.9)); // queued
    EXPECT_FLOAT_EQ(drawing.dots[5].radius, static_cast<float>(scene.dotRadius(4)));       // blocked
    EXPECT_EQ(drawing.edges.size(), 6u);
    EXPECT_EQ(drawing.edgeOpacity, 1);
    EXPECT_EQ(drawing.edgeColor, dark.edge);
    EXPECT_EQ(drawing.spokeColor, dark.ink2.at(0.13));
    EXPECT_EQ(drawing.dotOpacity, 1);

    // In the status mode a redirect has no ring, and a failed page takes its class's slot.
    scene.colorMode = MapColorMode::status;
    const auto status = view.buildStatic(scene, frame, dark, "k", 3);
    EXPECT_EQ(std::count_if(status.dots.begin(), status.dots.end(), [](const MapDot& d) { return d.kind == Kind::redirectRing; }),
              0);
    EXPECT_EQ(std::count_if(status.dots.begin(), status.dots.end(), [](const MapDot& d) { return d.slot == 3; }), 1);

    // The flash of the failed 503 page is in the server-error colour, whatever the static fill.
    scene.colorMode = MapColorMode::section;
    const auto marks = view.marks(scene, frame, canvas, dark, 3.1);
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [](const MapMark& m) {
        return m.kind == MapMark::Kind::disc && m.color == dark.serverError;
    }));
}

TEST(MapView, NewDotsGrowIn)
{
    MapScene scene(root);
    MapView view;
    scene.apply(CrawlEvent::discovered(root, std::nullopt, 0, DiscoverySource::seed), 0);
    scene.step(0);
    scene.apply(CrawlEvent::discovered(root + "a", root, 1, DiscoverySource::link), 1);
    const MapFrame frame{400, 400, 300};
    view.setSpokes(frame);
    EXPECT_EQ(view.buildStatic(scene, frame, dark, "k", 1).dots.size(), 1u); // born this instant: not yet drawn
    const auto growing = view.buildStatic(scene, frame, dark, "k", 1.225);
    ASSERT_EQ(growing.dots.size(), 2u);
    EXPECT_NEAR(growing.dots[1].radius, scene.dotRadius(1) * 0.9 * 0.875, 1e-5);
}

TEST(MapView, EdgesFadeAsTheFirstRingFills)
{
    const std::pair<int, double> cases[] = {{6, 1}, {50, std::sqrt(24.0 / 50)}, {80, std::sqrt(0.3)}, {81, 0}};
    for (const auto& [children, opacity] : cases) {
        Shown shown(branches(std::vector<int>(static_cast<std::size_t>(children), 0)));
        const MapFrame frame{400, 400, 300};
        shown.view.setSpokes(frame);
        EXPECT_NEAR(shown.view.buildStatic(shown.scene, frame, light, "k", 0).edgeOpacity, opacity, 1e-12) << children;
    }
}

TEST(MapView, ConstellationHalosAndLightEdges)
{
    SiteGraph graph = branches({3, 2});
    Shown shown(graph, MapStyle::constellation);
    const MapFrame frame{400, 400, 300};
    auto drawing = shown.view.buildStatic(shown.scene, frame, light, "k", 0);
    EXPECT_TRUE(drawing.spokes.empty());
    ASSERT_EQ(drawing.halos.size(), 2u);
    EXPECT_EQ(drawing.halos[0].color, light.sections[0].at(0.12));
    EXPECT_EQ(drawing.edges.size(), 7u);
    shown.scene.detailLimit = 3;
    drawing = shown.view.buildStatic(shown.scene, frame, light, "k", 0);
    EXPECT_EQ(drawing.edges.size(), 2u); // deep leaves lose their edges above the detail limit
}

TEST(MapView, RebuildsWhenDue)
{
    Shown shown(branches({2}));
    const MapFrame frame{400, 400, 300};
    shown.view.setSpokes(frame);
    EXPECT_TRUE(shown.view.staticDue(shown.scene, "k", 0));
    shown.view.buildStatic(shown.scene, frame, dark, "k", 0);
    EXPECT_FALSE(shown.view.staticDue(shown.scene, "k", 0));
    EXPECT_TRUE(shown.view.staticDue(shown.scene, "other size", 0));
    shown.scene.invalidate();
    EXPECT_TRUE(shown.view.staticDue(shown.scene, "k", 0));

    EXPECT_EQ(shown.view.rebuildWait(shown.scene, 0), 0.0);
    shown.view.buildStatic(shown.scene, frame, dark, "k", 0);
    EXPECT_EQ(shown.view.rebuildWait(shown.scene, 0), std::nullopt);

    Shown big(branches({4100}));
    big.view.setSpokes(frame);
    big.scene.invalidate();
    EXPECT_EQ(big.view.rebuildWait(big.scene, 1), std::nullopt); // nothing drawn yet to be behind
    big.view.buildStatic(big.scene, frame, dark, "k", 1);
    big.scene.invalidate();
    EXPECT_FALSE(big.view.staticDue(big.scene, "k", 1.02));
    EXPECT_NEAR(*big.view.rebuildWait(big.scene, 1.02), 1.0 / 30 - 0.02, 1e-9);
    EXPECT_TRUE(big.view.staticDue(big.scene, "k", 1 + 1.0 / 30));
    EXPECT_EQ(big.view.rebuildWait(big.scene, 2), 0.0);
}

TEST(MapView, HighlightMarks)
{
    const auto count = [](const std::vector<MapMark>& marks, MapMark::Kind kind) {
        return std::count_if(marks.begin(), marks.end(), [kind](const MapMark& m) { return m.kind == kind; });
    };
    const MapFrame frame{400, 400, 300};
    // 500 lit pages among 600 that crowd the rim 3 points apart: each is drawn again at full
    // strength, none wears a ring that would lie over its neighbours, and so many draw no trails.
    Shown crowded(branches({600}));
    std::vector<int> pages(500);
    for (int i = 0; i < 500; ++i)
        pages[static_cast<std::size_t>(i)] = i + 2;
    crowded.scene.highlight = pages;
    crowded.scene.highlightColor = MapTone::of(Severity::warning);
    auto marks = crowded.view.marks(crowded.scene, frame, canvas, dark, 0);
    EXPECT_EQ(count(marks, MapMark::Kind::disc), 500);
    EXPECT_EQ(count(marks, MapMark::Kind::ring), 0);
    EXPECT_EQ(count(marks, MapMark::Kind::line), 0);

    // A page standing apart wears the whole ring.
    Shown shown(branches({40}));
    shown.scene.highlight = std::vector<int>{5, 9999};
    shown.scene.highlightColor = MapTone::of(Severity::warning);
    marks = shown.view.marks(shown.scene, frame, canvas, dark, 0);
    ASSERT_EQ(marks.size(), 4u); // the dot again, its two trail lines, its ring; 9999 is not on the map
    EXPECT_EQ(marks[0].kind, MapMark::Kind::disc);
    EXPECT_EQ(marks[1].color, dark.warning.at(0.35));
    EXPECT_EQ(marks[3].color, dark.warning);
    EXPECT_NEAR(marks[3].radius, shown.scene.dotRadius(5) + 4 + 1.2 * 0.5, 1e-12);
    const auto drawing = shown.view.buildStatic(shown.scene, frame, light, "k", 0);
    EXPECT_EQ(drawing.dotOpacity, 0.28);
    EXPECT_EQ(drawing.spokeColor, light.ink2.at(0.15 * 0.55));
}

// A docs site of a few hundred pages: the sections a docs crawl finds, a few pages deep.
SiteGraph docsSite()
{
    SiteGraph docs(root);
    docs.add(root, std::nullopt, false);
    const std::pair<const char*, int> sizes[] = {{"library", 317}, {"c-api", 64}, {"whatsnew", 21}, {"howto", 20},
                                                 {"tutorial", 17},  {"reference", 11}, {"faq", 9},   {"using", 7}};
    for (const auto& [section, count] : sizes) {
        const std::string top = root + section + "/";
        docs.add(top, std::string_view(root), false);
        for (int page = 0; page < count; ++page)
            docs.add(top + std::to_string(page) + ".html", std::string_view(top), false);
    }
    return docs;
}

// On the small maps of the Issues screen and the dashboard, as on the full map, the lit pages of
// an issue or a section still read as dots: no ring lies over another page's dot, over its own
// dot or over another ring, and every lit page is drawn again at full strength.
TEST(MapView, LitPagesReadAsDots)
{
    const SiteGraph docs = docsSite();
    std::vector<int> scattered, section;
    for (int i = 1; i < docs.count(); ++i) {
        if (i % 13 == 0) scattered.push_back(i);
        if (docs.nodes()[static_cast<std::size_t>(i)].url.find("/howto/") != std::string::npos) section.push_back(i);
    }
    const struct {
        const char* name;
        MapSize size;
        MapInsets insets;
    } canvases[] = {{"issues", {300, 234}, {16, 0, 16, 0}},
                    {"dashboard", {400, 426}, {74, 0, 104, 0}},
                    {"site map", {620, 692}, {74, 0, 82, 0}}};
    for (const MapStyle style : {MapStyle::rings, MapStyle::constellation})
        for (const auto& canvas : canvases)
            for (const auto* lit : {&scattered, &section}) {
                Shown shown(docs, style);
                shown.scene.highlight = *lit;
                shown.scene.highlightColor = MapTone::of(Severity::warning);
                const MapFrame frame = shown.scene.frame(canvas.size, canvas.insets);
                shown.view.setSpokes(frame);
                const auto marks = shown.view.marks(shown.scene, frame, canvas.size, dark, 0.3);
                const std::string where =
                    std::string(canvas.name) + (style == MapStyle::rings ? ", rings" : ", constellation") +
                    (lit == &section ? ", a section" : ", scattered");
                std::vector<MapMark> rings;
                std::size_t discs = 0;
                for (const auto& mark : marks) {
                    if (mark.kind == MapMark::Kind::ring) rings.push_back(mark);
                    if (mark.kind == MapMark::Kind::disc) ++discs;
                }
                EXPECT_EQ(discs, lit->size()) << where;
                std::size_t faults = 0;
                for (std::size_t a = 0; a < rings.size(); ++a) {
                    const auto& ring = rings[a];
                    const double inner = ring.radius - ring.width / 2, outer = ring.radius + ring.width / 2;
                    for (int i = 0; i < shown.scene.graph().count(); ++i) {
                        const MapPoint p = shown.view.point(shown.scene, i, frame);
                        const double apart = distance(p, ring.a);
                        const double r = shown.scene.dotRadius(i);
                        if (apart < 0.01) {
                            faults += inner < r; // over its own dot
                        } else {
                            faults += apart - r < outer && apart + r > inner; // over another dot
                        }
                    }
                    for (std::size_t b = a + 1; b < rings.size(); ++b)
                        faults += distance(ring.a, rings[b].a) < ring.radius + rings[b].radius + ring.width;
                }
                EXPECT_EQ(faults, 0u) << where << ": " << rings.size() << " rings";
            }
}

TEST(MapView, FlashesAddLightOnlyWhileFew)
{
    for (const int flashes : {23, 24}) {
        Shown shown(branches({40}));
        for (int i = 0; i < flashes; ++i)
            shown.scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "b0/" + std::to_string(i), 200)), 1);
        const auto marks = shown.view.marks(shown.scene, {400, 400, 300}, canvas, dark, 1);
        ASSERT_EQ(marks.size(), static_cast<std::size_t>(2 * flashes));
        EXPECT_EQ(marks[0].kind, MapMark::Kind::glow);
        EXPECT_EQ(marks[0].additive, flashes == 23);
        EXPECT_NEAR(marks[0].radius, 5 * 1.55 * shown.scene.dotRadius(2), 1e-9);
        EXPECT_EQ(marks[0].color.alpha, 0.55);
        EXPECT_TRUE(marks[1].glint);
        const auto lightMarks = shown.view.marks(shown.scene, {400, 400, 300}, canvas, light, 1.7);
        EXPECT_FALSE(lightMarks[0].additive);
        EXPECT_NEAR(lightMarks[0].color.alpha, 0.3 * 0.5, 1e-12); // half way: f 0.5, e 0.5
    }
}

TEST(MapView, FetchingAndFocusMarks)
{
    Shown shown(branches({2}));
    const MapFrame frame{400, 400, 300};
    shown.scene.apply(CrawlEvent::fetchStarted(root + "b0/1"), 1);
    auto marks = shown.view.marks(shown.scene, frame, canvas, dark, 1);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].kind, MapMark::Kind::glow);
    const MapPoint parent = shown.view.point(shown.scene, 1, frame);
    EXPECT_NEAR(marks[0].a.x, parent.x, 1e-9); // the spark leaves the parent
    EXPECT_EQ(marks[2].kind, MapMark::Kind::line);
    EXPECT_EQ(marks[3].color, dark.accent.at(0.9));
    marks = shown.view.marks(shown.scene, frame, canvas, dark, 10);
    EXPECT_NEAR(marks[0].a.x, shown.view.point(shown.scene, 3, frame).x, 1e-6); // and reaches the page

    shown.scene.fetching();
    MapScene& scene = shown.scene;
    scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "b0/1", 200)), 10);
    scene.step(12);
    scene.pinned = 1;
    scene.hover = 0;
    marks = shown.view.marks(scene, frame, canvas, dark, 12);
    // Pinned: two child lines, one trail line, a ring; hovered root: one child line, a ring.
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks[2].width, 2.2);
    EXPECT_EQ(marks[3].radius, 7);
    EXPECT_EQ(marks[5].kind, MapMark::Kind::ring);
}

TEST(MapView, FinishingLight)
{
    Shown shown(branches({3}));
    const MapFrame frame{400, 400, 400}; // 36 spokes: the top and the bottom lie on spokes
    shown.view.setSpokes(frame);
    shown.scene.shownChecked = 0.5;
    auto light = shown.view.finishingLight(shown.scene, frame, dark, 0);
    ASSERT_EQ(light.arc.size(), 121u);
    EXPECT_NEAR(light.arc.back().x, 400, 1e-9);
    EXPECT_NEAR(light.arc.back().y, 800, 1e-9);
    EXPECT_NEAR(light.arc.front().y, 0, 1e-9);
    EXPECT_TRUE(light.head.has_value());
    EXPECT_EQ(light.strokes.size(), 3u);
    shown.scene.shownChecked = 0.996;
    EXPECT_FALSE(shown.view.finishingLight(shown.scene, frame, dark, 0).head.has_value());
    shown.scene.shownChecked = 0.002;
    EXPECT_TRUE(shown.view.finishingLight(shown.scene, frame, dark, 0).arc.empty());
    shown.scene.shownChecked = 0.5;
    shown.scene.style = MapStyle::constellation;
    light = shown.view.finishingLight(shown.scene, frame, dark, 0);
    EXPECT_TRUE(light.arc.empty());
    EXPECT_EQ(light.strokes.front().shape, MapFinishingLight::Shape::edges);
}

TEST(MapView, PulseBands)
{
    const MapBand band = MapBand::of({0.9, 2, dark.pulse}, 0.45);
    EXPECT_NEAR(band.start, 0.54 / 1.8, 1e-12);
    EXPECT_NEAR(band.peak, 0.5, 1e-12);
    EXPECT_NEAR(band.end, 0.97 / 1.8, 1e-12);
    EXPECT_DOUBLE_EQ(band.color.alpha, 0.9);
    EXPECT_DOUBLE_EQ(band.alphaAt(0.9), 0.9);
    EXPECT_NEAR(band.alphaAt(0.72), 0.45, 1e-12);
    EXPECT_DOUBLE_EQ(band.alphaAt(0.5), 0);
    EXPECT_DOUBLE_EQ(band.alphaAt(1), 0);
}

TEST(MapView, FinishingFlareStaysWithSmallTrees)
{
    for (const int pages : {1498, 1499}) {
        Shown shown(branches({pages}));
        shown.scene.animate = true;
        shown.scene.finishingSince = 0;
        shown.scene.apply(CrawlEvent::fetchFinished(fetchedPage(root + "b0/1", 200)), 0);
        // 1.55 s in, the first pulse has reached the outer ring, where the fetched page lies.
        const auto marks = shown.view.marks(shown.scene, {400, 400, 300}, canvas, dark, 1.55);
        const bool flare = std::any_of(marks.begin(), marks.end(), [](const MapMark& m) { return m.kind == MapMark::Kind::ring; });
        const bool shimmer = std::any_of(marks.begin(), marks.end(), [](const MapMark& m) {
            return m.kind == MapMark::Kind::disc && m.color.red == 255 && m.color.green == 255 && m.color.alpha < 1;
        });
        EXPECT_EQ(flare, pages + 2 <= 1500) << pages; // the root and the branch page count too
        EXPECT_TRUE(shimmer) << pages;
    }
}

std::vector<std::string> texts(const std::vector<MapPlate>& plates)
{
    std::vector<std::string> result;
    for (const auto& plate : plates)
        result.push_back(plate.text);
    std::sort(result.begin(), result.end());
    return result;
}

TEST(MapView, SectionLabelsByRadius)
{
    Shown shown(branches(std::vector<int>(10, 3)));
    const MapSize size{1400, 1000};
    const MapInsets insets{20, 0, 20, 0};
    auto plates = shown.view.labels(shown.scene, {700, 500, 169}, size, insets, dark, 0, measure);
    EXPECT_EQ(plates.size(), 4u); // three sections and the host
    plates = shown.view.labels(shown.scene, {700, 500, 170}, size, insets, dark, 0, measure);
    const auto shownTexts = texts(plates);
    EXPECT_EQ(std::count_if(shownTexts.begin(), shownTexts.end(), [](const auto& t) { return t.starts_with("/b"); }), 8);
    EXPECT_EQ(std::count(shownTexts.begin(), shownTexts.end(), "1"), 1);
    const auto host = std::find_if(plates.begin(), plates.end(), [](const auto& p) { return p.text == "site.test"; });
    ASSERT_NE(host, plates.end());
    EXPECT_EQ(host->textCentreY, 522);
    const auto section = std::find_if(plates.begin(), plates.end(), [](const auto& p) { return p.text == "/b0/"; });
    ASSERT_NE(section, plates.end());
    EXPECT_EQ(section->extra, "0");
    EXPECT_EQ(section->dot, dark.sections[0]);
    EXPECT_EQ(section->width, measure("/b0/", "0", 11) + 26);
}

// A label counts the section's HTML pages, as the sections list does, not every dot of its wedge
// or cluster: a 404, a redirect and a page still queued are no pages.
TEST(MapView, SectionLabelsCountPages)
{
    SiteGraph graph(root);
    graph.add(root, std::nullopt, false);
    const struct {
        const char* path;
        const char* state;
        int status;
        bool page;
    } rows[] = {{"whatsnew/3.10.html", "done", 200, true}, {"whatsnew/3.9.html", "done", 200, true},
                {"whatsnew/gone.html", "done", 404, false}, {"whatsnew/old", "done", 301, false},
                {"whatsnew/later.html", "queued", 0, false}, {"howto/a.html", "done", 200, true}};
    for (const auto& row : rows)
        graph.update(graph.add(root + row.path, root, false), row.state, row.status, 0.1, 0, row.page);
    for (const MapStyle style : {MapStyle::rings, MapStyle::constellation}) {
        Shown shown(graph, style);
        const auto plates = shown.view.labels(shown.scene, {700, 500, 300}, {1400, 1000}, {}, dark, 0, measure);
        const auto labelOf = [&](const std::string& text) {
            const auto found = std::find_if(plates.begin(), plates.end(), [&](const auto& p) { return p.text == text; });
            return found == plates.end() ? std::optional<std::string>() : found->extra;
        };
        EXPECT_EQ(labelOf("/whatsnew/"), "2") << static_cast<int>(style);
        EXPECT_EQ(labelOf("/howto/"), "1") << static_cast<int>(style);
    }
}

// The centre names the start's site, and a label another site, with its port wherever it is not
// the scheme's default, as every list of the program does.
TEST(MapView, SitesAreNamedWithTheirPort)
{
    struct Case {
        std::string start;
        std::string other;
        std::string host;
        std::string section;
    } cases[] = {
        {"http://127.0.0.1:8771/", "http://127.0.0.1:8771/a/", "127.0.0.1:8771", "/a/"},
        {"http://example.test:8080/", "http://blog.example.test:8080/x", "example.test:8080", "blog.example.test:8080"},
        {"https://example.test:443/", "https://blog.example.test/x", "example.test", "blog.example.test"},
    };
    for (const auto& c : cases) {
        SiteGraph graph(c.start);
        graph.update(graph.add(c.start, std::nullopt, false), "done", 200, 0.1, 0, true);
        graph.update(graph.add(c.other, c.start, false), "done", 200, 0.1, 0, true);
        Shown shown(graph);
        const auto named = texts(shown.view.labels(shown.scene, {700, 500, 300}, {1400, 1000}, {}, dark, 0, measure));
        EXPECT_NE(std::find(named.begin(), named.end(), c.host), named.end()) << c.start;
        EXPECT_NE(std::find(named.begin(), named.end(), c.section), named.end()) << c.start;
    }
}

// A start that redirects puts the whole site under the page it landed on: the labels still name
// the sections the sections list shows, and the centre names the start's site with its port.
TEST(MapView, ARedirectedStartLabelsTheSectionsOfTheSite)
{
    struct Case {
        std::string start;
        std::string landed;
        std::string host;
        std::vector<std::string> sections;
    } cases[] = {
        {"http://127.0.0.1:8812/", "http://localhost:8812/", "127.0.0.1:8812", {"/guide/", "/api/", "/blog/"}},
        {"http://site.test/", "https://www.site.test/", "site.test", {"/guide/", "/api/", "/blog/"}},
        {"http://127.0.0.1:8771/3.11", "http://127.0.0.1:8771/3.11/", "127.0.0.1:8771",
         {"/3.11/guide/", "/3.11/api/", "/3.11/blog/"}},
    };
    for (const auto& c : cases) {
        SiteGraph graph(c.start);
        graph.update(graph.add(c.start, std::nullopt, false), "done", 301, 0.1, 0, false);
        graph.update(graph.add(c.landed, c.start, false), "done", 200, 0.1, 0, true);
        for (const std::string branch : {"guide/", "api/", "blog/"}) {
            graph.update(graph.add(c.landed + branch, c.landed, false), "done", 200, 0.1, 0, true);
            for (const char* leaf : {"a.html", "b.html"})
                graph.update(graph.add(c.landed + branch + leaf, c.landed + branch, false), "done", 200, 0.1, 0, true);
        }
        Shown shown(graph);
        const auto plates = shown.view.labels(shown.scene, {700, 500, 300}, {1400, 1000}, {}, dark, 0, measure);
        std::vector<std::string> named;
        for (const auto& plate : plates)
            if (plate.extra) named.push_back(plate.text + " " + *plate.extra);
        std::sort(named.begin(), named.end());
        std::vector<std::string> expected;
        for (const auto& section : c.sections)
            expected.push_back(section + " 3");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected) << c.start;
        EXPECT_TRUE(std::any_of(plates.begin(), plates.end(), [&](const auto& p) { return p.text == c.host; }))
            << c.start;
        // The rings count clicks as the crawl does: the redirect adds none.
        std::vector<std::string> rings;
        for (const auto& plate : plates)
            if (plate.text.ends_with("click") || plate.text.ends_with("clicks")) rings.push_back(plate.text);
        std::sort(rings.begin(), rings.end());
        EXPECT_EQ(rings, (std::vector<std::string>{"1 click", "2 clicks"})) << c.start;
    }
}

// Section labels on a small map would lie over each other and over the host: those that would are
// left out, so every plate shown can be read. The map's pages crowd every side of the start, so
// the site is not named either, rather than named away from its dot.
TEST(MapView, LabelsThatWouldOverlapAreLeftOut)
{
    Shown shown(branches({6, 5, 4, 3}));
    const auto plates = shown.view.labels(shown.scene, {300, 300, 30}, {600, 600}, {}, dark, 0, measure);
    ASSERT_FALSE(plates.empty());
    EXPECT_LT(plates.size(), 5u);
    EXPECT_FALSE(std::any_of(plates.begin(), plates.end(), [](const auto& p) { return p.text == "site.test"; }));
    for (std::size_t a = 0; a < plates.size(); ++a)
        for (std::size_t b = a + 1; b < plates.size(); ++b) {
            const bool apart = plates[a].left + plates[a].width <= plates[b].left ||
                               plates[b].left + plates[b].width <= plates[a].left ||
                               plates[a].top + 20 <= plates[b].top || plates[b].top + 20 <= plates[a].top;
            EXPECT_TRUE(apart) << plates[a].text << " over " << plates[b].text;
        }
}

// A contents page found on the start gathers the pages of several sections in its branch: the
// rings name those sections where their pages lie, not the one page that listed them, and leave
// one-page sections unnamed.
TEST(MapView, RingsNameTheSectionsWhosePagesFillTheRim)
{
    SiteGraph graph(root);
    graph.add(root, std::nullopt, false);
    const auto pages = [&](const std::string& section, int count, const std::string& parent) {
        for (int page = 0; page < count; ++page)
            graph.add(root + section + "/" + std::to_string(page) + ".html", std::string_view(parent), false);
    };
    graph.add(root + "contents.html", std::string_view(root), false);
    pages("howto", 20, root + "contents.html");
    pages("tutorial", 17, root + "contents.html");
    graph.add(root + "genindex.html", std::string_view(root), false);
    graph.add(root + "library/index.html", std::string_view(root), false);
    pages("library", 25, root + "library/index.html");
    graph.add(root + "py-modindex.html", std::string_view(root), false);
    for (const double radius : {150.0, 300.0}) {
        Shown shown(graph);
        std::vector<std::string> sections;
        for (const auto& text : texts(shown.view.labels(shown.scene, {700, 500, radius}, {1400, 1000}, {}, dark, 0, measure)))
            if (text.starts_with("/")) sections.push_back(text);
        EXPECT_EQ(sections, (std::vector<std::string>{"/howto/", "/library/", "/tutorial/"})) << radius;
    }
}

// On a small map, as on a large one, no cluster's label lies over another cluster's dots, where
// it would seem to name that cluster.
TEST(MapView, ClusterLabelsKeepOffOtherClusters)
{
    SiteGraph graph(root);
    graph.add(root, std::nullopt, false);
    const std::pair<const char*, int> sizes[] = {{"library", 317}, {"c-api", 64}, {"whatsnew", 21}, {"howto", 20},
                                                 {"tutorial", 17},  {"reference", 11}, {"faq", 9},   {"using", 7}};
    for (const auto& [section, count] : sizes)
        for (int page = 0; page < count; ++page)
            graph.add(root + section + "/" + std::to_string(page), std::string_view(root), false);
    Shown shown(graph, MapStyle::constellation);
    const auto& layout = shown.scene.layout();
    for (const double radius : {95.0, 130.0, 300.0}) {
        const MapFrame frame{700, 500, radius};
        MapView view(false, test::englishLocale());
        const auto plates = view.labels(shown.scene, frame, {1400, 1000}, {}, dark, 0, measure);
        EXPECT_GE(std::count_if(plates.begin(), plates.end(), [](const auto& p) { return p.extra.has_value(); }), 2)
            << radius;
        for (const auto& plate : plates) {
            if (!plate.extra) continue;
            for (const auto& cluster : layout.clusters) {
                const std::string name = cluster.isOther ? "other" : graph.sectionLabel(cluster.section);
                if (name == plate.text) continue;
                const double x = frame.x + cluster.x * radius;
                const double y = frame.y + cluster.y * radius;
                const double dx = x - std::clamp(x, plate.left, plate.left + plate.width);
                const double dy = y - std::clamp(y, plate.top, plate.top + 20);
                EXPECT_GE(std::hypot(dx, dy), cluster.radius * radius) << plate.text << " over " << name << " at " << radius;
            }
        }
    }
}

// The canvases of the site map at the full window's size and the smallest, of the dashboard's map
// card and of the Issues screen's.
const struct MapCanvas {
    const char* name;
    MapSize size;
    MapInsets insets;
} mapCanvases[] = {{"site map", {620, 692}, {74, 0, 82, 0}},
                   {"site map, smallest window", {460, 612}, {100, 0, 104, 0}},
                   {"dashboard", {400, 426}, {74, 0, 104, 0}},
                   {"issues", {300, 234}, {16, 0, 16, 0}}};

// How far a plate lies from a cluster's rim, below 0 over it.
double rimGap(const MapLayout::Cluster& cluster, const MapFrame& frame, const MapPlate& plate)
{
    const double x = frame.x + cluster.x * frame.radius, y = frame.y + cluster.y * frame.radius;
    return std::hypot(x - std::clamp(x, plate.left, plate.left + plate.width),
                      y - std::clamp(y, plate.top, plate.top + plate.height)) -
           cluster.radius * frame.radius;
}

std::string clusterName(const SiteGraph& graph, const MapLayout::Cluster& cluster)
{
    return cluster.isOther ? "other" : graph.sectionLabel(cluster.section);
}

// A cluster's label lies beside its own cluster, clearly nearer it than any other, so that it
// never seems to name another ("/c-api/ 64" over the library's dots); and wherever that leaves
// room, on the site map in the smallest window too, every cluster is named.
TEST(MapView, ClusterLabelsNameTheirOwnCluster)
{
    const SiteGraph docs = docsSite();
    for (const auto& canvas : mapCanvases) {
        Shown shown(docs, MapStyle::constellation);
        const auto& clusters = shown.scene.layout().clusters;
        const MapFrame frame = shown.scene.frame(canvas.size, canvas.insets);
        const auto plates = shown.view.labels(shown.scene, frame, canvas.size, canvas.insets, dark, 0, measure);
        std::size_t named = 0;
        for (const auto& plate : plates) {
            if (!plate.extra) continue;
            const auto own = std::find_if(clusters.begin(), clusters.end(),
                                          [&](const auto& c) { return clusterName(docs, c) == plate.text; });
            ASSERT_NE(own, clusters.end()) << plate.text;
            ++named;
            const double mine = rimGap(*own, frame, plate);
            EXPECT_GE(mine, 0) << plate.text << " over its cluster, " << canvas.name;
            EXPECT_LE(mine, 12) << plate.text << " far from its cluster, " << canvas.name;
            for (const auto& other : clusters) {
                if (&other != &*own) {
                    EXPECT_GE(rimGap(other, frame, plate), mine + 10)
                        << plate.text << " by " << clusterName(docs, other) << ", " << canvas.name;
                }
            }
        }
        if (std::string_view(canvas.name).starts_with("site map")) {
            EXPECT_EQ(named, clusters.size()) << canvas.name;
        }
        EXPECT_GE(named, 2u) << canvas.name;
    }
}

// An isolated section is named on its own cluster, on the site map in both window sizes and on
// the dashboard's card, whatever its size: its label comes before the others'. On the Issues
// screen's card a section is named where its neighbours leave a place beside it (the
// reference's plate finds none there, 300 points wide). The rings name it first too: a section
// beyond the three largest on a small map.
TEST(MapView, AnIsolatedSectionIsNamed)
{
    const SiteGraph docs = docsSite();
    const std::vector<MapCanvas> cards(std::begin(mapCanvases), std::end(mapCanvases));
    const std::vector<MapCanvas> larger(cards.begin(), cards.begin() + 3);
    const struct {
        MapStyle style;
        std::vector<MapCanvas> canvases;
        std::vector<const char*> isolated;
    } cases[] = {{MapStyle::constellation, larger, {"/howto/", "/tutorial/", "/reference/", "/using/"}},
                 {MapStyle::constellation, {cards[3]}, {"/howto/", "/tutorial/", "/using/"}},
                 {MapStyle::rings, cards, {"/howto/"}}};
    for (const auto& [style, canvases, sections] : cases)
        for (const auto& canvas : canvases)
            for (const char* isolated : sections) {
                Shown shown(docs, style);
                std::vector<int> members;
                int section = -1;
                for (int i = 0; i < docs.count(); ++i)
                    if (docs.nodes()[static_cast<std::size_t>(i)].url.find(isolated) != std::string::npos) {
                        members.push_back(i);
                        section = docs.nodes()[static_cast<std::size_t>(i)].section;
                    }
                ASSERT_GE(section, 0);
                shown.scene.highlight = members;
                shown.scene.highlightColor = MapTone::accentTone();
                const bool inOther = shown.scene.sectionSlots()[static_cast<std::size_t>(section)] >= 6;
                const std::string name = style == MapStyle::constellation && inOther ? "other" : docs.sectionLabel(section);
                const MapFrame frame = shown.scene.frame(canvas.size, canvas.insets);
                const auto shownTexts =
                    texts(shown.view.labels(shown.scene, frame, canvas.size, canvas.insets, dark, 0, measure));
                EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), name), shownTexts.end())
                    << isolated << " on the " << canvas.name << (style == MapStyle::rings ? ", rings" : ", constellation");
            }
}

// In the constellation the start's links run out to every cluster: its site's plate lies beside
// its dot where it covers none of them, or the fewest.
TEST(MapView, TheSiteKeepsOffItsLinks)
{
    const struct {
        const char* name;
        SiteGraph graph;
        std::size_t covered;
    } cases[] = {{"two clusters, above and below", branches({5, 4}), 0},
                 {"three clusters", branches({6, 5, 4}), 0},
                 {"a docs site, whose links leave no place free", docsSite(), 1}};
    for (const auto& c : cases)
        for (const auto& canvas : {mapCanvases[0], mapCanvases[1]}) {
            Shown shown(c.graph, MapStyle::constellation);
            const MapFrame frame = shown.scene.frame(canvas.size, canvas.insets);
            const auto plates = shown.view.labels(shown.scene, frame, canvas.size, canvas.insets, dark, 0, measure);
            const auto site = std::find_if(plates.begin(), plates.end(), [](const auto& p) { return p.text == "site.test"; });
            ASSERT_NE(site, plates.end()) << c.name;
            const DotCover::Box box{site->left, site->top, site->left + site->width, site->top + site->height};
            std::size_t covered = 0;
            for (const int child : shown.scene.graph().children()[0])
                covered += box.meets(shown.view.point(shown.scene, 0, frame), shown.view.point(shown.scene, child, frame));
            EXPECT_EQ(covered, c.covered) << c.name << ", " << canvas.name;
        }
}

TEST(MapView, RingLabelTexts)
{
    const MapSize size{2000, 2000};
    struct Case {
        int depth;
        double radius;
        std::vector<std::string> rings;
    } cases[] = {
        {8, 600, {"1 click", "2", "3", "4", "5", "6", "8 clicks"}},
        {8, 200, {"1", "2", "3", "5", "8"}},
        {3, 211, {"1 click", "3 clicks"}},
        {3, 400, {"1 click", "2 clicks", "3 clicks"}},
    };
    for (const auto& c : cases) {
        Shown shown(chain(c.depth));
        const auto plates = shown.view.labels(shown.scene, {1000, 1000, c.radius}, size, {}, dark, 0, measure);
        std::vector<std::pair<double, std::string>> rings;
        for (const auto& plate : plates) {
            if (plate.size == 10) rings.emplace_back(plate.left, plate.text);
        }
        std::sort(rings.begin(), rings.end());
        std::vector<std::string> got;
        for (const auto& ring : rings)
            got.push_back(ring.second);
        EXPECT_EQ(got, c.rings) << c.depth << " at " << c.radius;
    }
}

TEST(MapView, ShownLabelsHoldTheirPlace)
{
    // Two rings 40 points apart: "2 clicks" needs 74 points of room, 62.9 once shown.
    Shown shown(chain(3));
    shown.view.labels(shown.scene, {0, 500, 400}, {2000, 1000}, {}, dark, 0, measure);
    // With R 211 the second ring is 70.3 points from the first: only a shown label keeps it.
    auto plates = shown.view.labels(shown.scene, {0, 500, 211}, {2000, 1000}, {}, dark, 0, measure);
    const auto narrow = texts(plates);
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), "2 clicks"), 1);
    MapView first(false, test::englishLocale());
    const auto unshown = texts(first.labels(shown.scene, {0, 500, 211}, {2000, 1000}, {}, dark, 0, measure));
    EXPECT_EQ(std::count(unshown.begin(), unshown.end(), "2 clicks"), 0);

    // A shown section keeps its label against a rival up to 30 % wider (three labels below R 170).
    MapScene scene(root);
    scene.animate = false;
    scene.replace(branches({8, 8, 5}));
    scene.step(0);
    MapView view(false, test::englishLocale());
    view.labels(scene, {500, 500, 150}, {1000, 1000}, {}, dark, 0, measure);
    for (int leaf = 0; leaf < 6; ++leaf) {
        if (leaf == 0) scene.apply(CrawlEvent::discovered(root + "b3", root, 1, DiscoverySource::link), 1);
        scene.apply(CrawlEvent::discovered(root + "b3/" + std::to_string(leaf), root + "b3", 2, DiscoverySource::link), 1);
    }
    scene.step(1.2);
    plates = view.labels(scene, {500, 500, 150}, {1000, 1000}, {}, dark, 1.2, measure);
    EXPECT_EQ(texts(plates), (std::vector<std::string>{"/b0/", "/b1/", "/b2/", "site.test"}));
    MapView fresh(false, test::englishLocale());
    EXPECT_EQ(texts(fresh.labels(scene, {500, 500, 150}, {1000, 1000}, {}, dark, 1.2, measure)),
              (std::vector<std::string>{"/b0/", "/b1/", "/b3/", "site.test"}));
}

TEST(MapView, NarrowWedgesNeedAShownLabel)
{
    MapScene scene(root);
    scene.animate = false;
    scene.replace(branches({2, 2, 2, 2}));
    scene.step(0);
    MapView view(false, test::englishLocale());
    // Four sections, the host and two rings.
    EXPECT_EQ(texts(view.labels(scene, {500, 500, 300}, {1000, 1000}, {}, dark, 0, measure)).size(), 7u);
    // The first three grow until the fourth's wedge is 0.1 rad wide.
    for (int b = 0; b < 3; ++b) {
        for (int leaf = 2; leaf < 20; ++leaf)
            scene.apply(CrawlEvent::discovered(root + "b" + std::to_string(b) + "/" + std::to_string(leaf),
                                               root + "b" + std::to_string(b), 2, DiscoverySource::link),
                        1);
    }
    scene.step(1.2);
    const auto& territory = scene.layout().territories[3];
    ASSERT_GT(territory.end - territory.start, 0.12 / 1.3);
    ASSERT_LT(territory.end - territory.start, 0.12);
    const auto kept = texts(view.labels(scene, {500, 500, 300}, {1000, 1000}, {}, dark, 1.2, measure));
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "/b3/"), 1);
    MapView fresh(false, test::englishLocale());
    const auto first = texts(fresh.labels(scene, {500, 500, 300}, {1000, 1000}, {}, dark, 1.2, measure));
    EXPECT_EQ(std::count(first.begin(), first.end(), "/b3/"), 0);
}

TEST(MapView, LabelsFadeInAndStayOnTheCanvas)
{
    MapScene scene(root);
    scene.replace(branches({3}));
    scene.step(0);
    MapView view(false, test::englishLocale());
    const MapSize size{500, 400};
    auto plates = view.labels(scene, {250, 200, 100}, size, {}, dark, 0, measure);
    ASSERT_FALSE(plates.empty());
    EXPECT_EQ(plates[0].alpha, 0);
    EXPECT_TRUE(view.labelsSettling());
    for (int frame = 1; frame <= 3; ++frame)
        plates = view.labels(scene, {250, 200, 100}, size, {}, dark, frame / 60.0, measure);
    EXPECT_NEAR(plates[0].alpha, 1 - std::pow(1 - 5.0 / 60, 3), 1e-12);

    MapView settled(true, test::englishLocale());
    EXPECT_EQ(settled.labels(scene, {250, 200, 100}, size, {}, dark, 0, measure)[0].alpha, 1);
    scene.animate = false;
    MapView still(false, test::englishLocale());
    EXPECT_EQ(still.labels(scene, {250, 200, 100}, size, {}, dark, 0, measure)[0].alpha, 1);

    // The host's plate, near an edge, stays 8 points inside the canvas.
    const auto left = still.labels(scene, {0, 200, 100}, size, {}, dark, 0, measure);
    const auto host = std::find_if(left.begin(), left.end(), [](const auto& p) { return p.text == "site.test"; });
    EXPECT_EQ(host->left, 8);
    const auto right = still.labels(scene, {500, 200, 100}, size, {}, dark, 1, measure);
    const auto edge = std::find_if(right.begin(), right.end(), [](const auto& p) { return p.text == "site.test"; });
    EXPECT_EQ(edge->left + edge->width, 492);
}

TEST(MapView, ClusterAndHostLabels)
{
    SiteGraph graph("file:///srv/site/");
    graph.add("file:///srv/site/", std::nullopt, false);
    for (int i = 0; i < 1234; ++i)
        graph.update(graph.add("file:///srv/site/a/" + std::to_string(i), std::nullopt, false), "done", 200, 0.1, 0, true);
    Shown shown(graph, MapStyle::constellation);
    const auto plates = shown.view.labels(shown.scene, {500, 0, 300}, {1000, 800}, {40, 0, 0, 0}, dark, 0, measure);
    ASSERT_EQ(plates.size(), 1u);
    const auto cluster = std::find_if(plates.begin(), plates.end(), [](const auto& p) { return p.text != "file:///srv/site/"; });
    EXPECT_EQ(cluster->text, "/srv/site/a/");
    EXPECT_EQ(cluster->extra, "1,234");
    // Pushed down to the top inset + 10 its plate would lie over its own cluster's dots: it goes
    // below the cluster instead.
    EXPECT_NEAR(cluster->textCentreY, (0.31 + 0.27) * 300 + 15, 1e-9);
    // The start's dot lies under the top inset, off the band of labels: the site is not named
    // away from it.
    EXPECT_FALSE(std::any_of(plates.begin(), plates.end(), [](const auto& p) { return p.text == "file:///srv/site/"; }));
}

// What a plate shown at rest hides: the other plates it lies over and the dots under it.
std::vector<std::string> hidden(const Shown& shown, MapView& view, const MapFrame& frame, const std::vector<MapPlate>& plates)
{
    std::vector<std::string> found;
    for (std::size_t a = 0; a < plates.size(); ++a) {
        const auto& plate = plates[a];
        for (std::size_t b = a + 1; b < plates.size(); ++b) {
            const auto& other = plates[b];
            if (plate.left < other.left + other.width && other.left < plate.left + plate.width &&
                plate.top < other.top + other.height && other.top < plate.top + plate.height)
                found.push_back(plate.text + " over " + other.text);
        }
        for (int i = 0; i < shown.scene.graph().count(); ++i) {
            const MapPoint p = view.point(shown.scene, i, frame);
            const double dx = p.x - std::clamp(p.x, plate.left, plate.left + plate.width);
            const double dy = p.y - std::clamp(p.y, plate.top, plate.top + plate.height);
            if (std::hypot(dx, dy) < shown.scene.dotRadius(i))
                found.push_back(plate.text + " over " + shown.scene.graph().nodes()[static_cast<std::size_t>(i)].url);
        }
    }
    return found;
}

// Wherever the map is zoomed or moved, in either style, no label lies over another or over a
// page's dot: the rings' labels, which a zoom crowds towards the rim and pushes off the canvas,
// as much as the sections', the clusters' and the start's.
TEST(MapView, NoLabelHidesAnotherOrADot)
{
    SiteGraph docs(root);
    docs.add(root, std::nullopt, false);
    const std::pair<const char*, int> sizes[] = {{"library", 60}, {"c-api", 24}, {"whatsnew", 12}, {"howto", 9},
                                                 {"tutorial", 7}, {"faq", 3}};
    for (const auto& [section, count] : sizes) {
        const std::string top = root + section + "/";
        docs.add(top, std::string_view(root), false);
        for (int page = 0; page < count; ++page) {
            const std::string at = top + std::to_string(page) + "/";
            docs.add(at, std::string_view(top), false);
            if (page % 3 == 0) docs.add(at + "deep.html", std::string_view(at), false);
        }
    }
    const struct {
        const char* name;
        SiteGraph graph;
    } graphs[] = {{"two pages", branches({0})}, {"docs", docs}, {"chain", chain(9)}, {"branches", branches({6, 5, 4, 3})}};
    const struct {
        double zoom;
        MapSize pan;
    } views[] = {{0.6, {}}, {1, {}}, {2.5, {}}, {4, {}}, {4, {-900, 0}}, {8, {-3000, 40}}};
    const MapSize size{1280, 760};
    const MapInsets insets{40, 0, 20, 0};
    for (const auto& g : graphs)
        for (const MapStyle style : {MapStyle::rings, MapStyle::constellation})
            for (const auto& v : views) {
                Shown shown(g.graph, style);
                shown.scene.zoom = v.zoom;
                shown.scene.pan = v.pan;
                const MapFrame frame = shown.scene.frame(size, insets);
                const auto plates = shown.view.labels(shown.scene, frame, size, insets, dark, 0, measure);
                EXPECT_EQ(hidden(shown, shown.view, frame, plates), std::vector<std::string>{})
                    << g.name << ", style " << static_cast<int>(style) << ", zoom " << v.zoom << ", pan " << v.pan.width;
            }
}

// A map of two pages names both, each plate clear of the dots: the section's beside the page it
// names, or above it where the canvas leaves no room beside it, the site's at the start.
TEST(MapView, TwoPagesKeepTheirDotsAndTheirLabels)
{
    SiteGraph graph = branches({});
    graph.add(root + "about-the-company.html", std::string_view(root), false);
    for (const MapStyle style : {MapStyle::rings, MapStyle::constellation})
        for (const MapSize size : {MapSize{1280, 760}, MapSize{650, 690}}) {
            Shown shown(graph, style);
            const MapFrame frame = shown.scene.frame(size, {});
            const auto plates = shown.view.labels(shown.scene, frame, size, {}, dark, 0, measure);
            std::vector<std::string> named;
            for (const auto& plate : plates)
                if (plate.size == 11) named.push_back(plate.text);
            std::sort(named.begin(), named.end());
            EXPECT_EQ(named, (std::vector<std::string>{"/about-the-company.html", "site.test"}))
                << static_cast<int>(style) << " " << size.width;
            EXPECT_EQ(hidden(shown, shown.view, frame, plates), std::vector<std::string>{})
                << static_cast<int>(style) << " " << size.width;
        }
}

// The start's site is named beside the start's own dot, on the small map cards as on the full
// map, or not at all: never under the pages that crowd round it, away from the dot it names.
TEST(MapView, TheSiteIsNamedBesideItsDotOrNotAtAll)
{
    // A deep site: its first rings lie close round the start, its pages crowd above and below it.
    SiteGraph deep(root);
    deep.add(root, std::nullopt, false);
    for (int section = 0; section < 12; ++section) {
        std::string parent = root + "s" + std::to_string(section) + "/";
        deep.add(parent, std::string_view(root), false);
        for (int level = 0; level < 7; ++level) {
            const std::string next = parent + std::to_string(level) + "/";
            deep.add(next, std::string_view(parent), false);
            for (int leaf = 0; leaf < 3; ++leaf)
                deep.add(next + "p" + std::to_string(leaf), std::string_view(next), false);
            parent = next;
        }
    }
    const struct {
        const char* name;
        SiteGraph graph;
    } graphs[] = {{"deep", deep}, {"branches", branches({6, 5, 4, 3})}, {"two pages", branches({0})}};
    const struct {
        MapSize size;
        MapInsets insets;
    } canvases[] = {{{1280, 760}, {40, 0, 20, 0}}, {{560, 300}, {40, 0, 60, 0}}, {{420, 260}, {16, 0, 16, 0}}};
    std::size_t named = 0;
    for (const auto& g : graphs)
        for (const MapStyle style : {MapStyle::rings, MapStyle::constellation})
            for (const auto& canvas : canvases) {
                Shown shown(g.graph, style);
                const MapFrame frame = shown.scene.frame(canvas.size, canvas.insets);
                const auto plates = shown.view.labels(shown.scene, frame, canvas.size, canvas.insets, dark, 0, measure);
                const auto site = std::find_if(plates.begin(), plates.end(), [](const auto& p) { return p.text == "site.test"; });
                if (site == plates.end()) continue;
                ++named;
                const MapPoint home = shown.view.point(shown.scene, 0, frame);
                const double dx = home.x - std::clamp(home.x, site->left, site->left + site->width);
                const double dy = home.y - std::clamp(home.y, site->top, site->top + site->height);
                EXPECT_LE(std::hypot(dx, dy), shown.scene.dotRadius(0) + 12)
                    << g.name << ", style " << static_cast<int>(style) << ", " << canvas.size.width << " wide";
            }
    EXPECT_GE(named, 6u); // the full map and most cards name it
}

// Zoomed in, the rings crowd towards the rim and run off the canvas: the outermost ring keeps its
// name and the one inside it that would touch it gives way; a ring crossing off the canvas is not
// named at the canvas's edge.
TEST(MapView, ZoomedRingLabelsNameOnlyTheirOwnRings)
{
    Shown shown(chain(8));
    const MapSize size{1600, 1000};
    const struct {
        double centre;
        std::vector<std::string> rings;
    } cases[] = {
        {700, {"1 click", "2", "3", "4", "5", "6", "7"}},
        {-200, {"2", "3", "4", "5", "6", "8 clicks"}},
    };
    for (const auto& c : cases) {
        const MapFrame frame{c.centre, 500, 900};
        MapView view(false, test::englishLocale());
        const auto plates = view.labels(shown.scene, frame, size, {}, dark, 0, measure);
        std::vector<std::pair<double, std::string>> rings;
        for (const auto& plate : plates)
            if (plate.size == 10) {
                rings.emplace_back(plate.left, plate.text);
                const int k = std::stoi(plate.text);
                EXPECT_DOUBLE_EQ(plate.left + plate.width / 2, c.centre + MapLayout::ringRadius(k, 8) * 900) << plate.text;
            }
        std::sort(rings.begin(), rings.end());
        std::vector<std::string> got;
        for (const auto& ring : rings)
            got.push_back(ring.second);
        EXPECT_EQ(got, c.rings) << c.centre;
        EXPECT_EQ(hidden(shown, view, frame, plates), std::vector<std::string>{}) << c.centre;
    }
}

TEST(MapView, NearestDot)
{
    Shown shown(branches({0, 0}), MapStyle::constellation);
    const MapSize size{800, 600};
    const MapInsets insets{40, 0, 40, 0};
    const MapFrame frame = shown.scene.frame(size, insets);
    const MapPoint a = shown.view.point(shown.scene, 1, frame), b = shown.view.point(shown.scene, 2, frame);
    EXPECT_EQ(shown.view.nearest(shown.scene, a, size, insets, 9), 1);
    // The two pages' clusters mirror each other across the centre line: a point on that line
    // far to the right is exactly as far from both.
    ASSERT_EQ(a.x, b.x);
    EXPECT_EQ(shown.view.nearest(shown.scene, {a.x + 400, frame.y}, size, insets, 1000), 1);
    EXPECT_EQ(shown.view.nearest(shown.scene, {a.x + 9, a.y}, size, insets, 9), std::nullopt);
    EXPECT_EQ(shown.view.nearest(shown.scene, {a.x + 8.9, a.y}, size, insets, 9), 1);
}

} // namespace
} // namespace talvix
