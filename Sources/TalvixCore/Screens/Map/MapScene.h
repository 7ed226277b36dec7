#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Insights/SiteGraph/MapLayout.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"
#include "TalvixCore/Screens/Map/MapColors.h"
#include "TalvixCore/Screens/Map/MapDrawing.h"
#include "TalvixCore/Screens/Map/MapGeometry.h"

namespace talvix {

// The living model of the animated site map, shared by every map view: the site tree of the
// current crawl, the view settings all views agree on (style, colour mode, highlight, hover,
// pinned page, switches), the zoom and pan of each view, and the animation (shown positions and velocities of the
// dots, births, fetch marks, the finishing and closing phases). Every view draws it with its own
// `MapView`, which keeps what depends on the view's size (web spokes, labels, cached layers).
//
// Time is the host's monotonic clock in seconds, passed in as `now`. One thread only (the GUI
// thread in the application); nothing is locked. `apply` does constant work per event; the
// layout, the expensive part, runs in `step` at most every 0.12 s while the tree grows.
class MapScene {
public:
    // Seconds a new node takes to grow in, and a fetched node's flash takes to fade; the scene
    // keeps animating for them and the view draws them.
    static constexpr double birthTime = 0.45;
    static constexpr double flashTime = 1.4;

    explicit MapScene(std::string_view seed = {});

    // ---- Settings, written by the model and the views ----
    MapStyle style = MapStyle::rings;
    MapColorMode colorMode = MapColorMode::section;
    // Highlighted node indices (search hits, an isolated section, an issue's pages), ascending.
    std::optional<std::vector<int>> highlight;
    std::optional<MapTone> highlightColor;
    std::optional<int> hover;
    std::optional<int> pinned;
    // The zoom and pan of the view that looked at the map last (see `lookFrom`); the views hold
    // the zoom within 0.5…4.
    double zoom = 1;
    MapSize pan;
    // Above this many pages the map is drawn lighter.
    int detailLimit = 2000;
    bool showLabels = true;
    bool animate = true;

    // ---- The crawl's phase, written by the model ----
    bool live = false;
    std::optional<double> finishingSince;
    // A completed crawl ended at this time; the completion effect runs 1.5 s (cleared by `step`).
    std::optional<double> closingSince;
    // External links checked, processed / total, and its eased value.
    std::optional<double> checked;
    double shownChecked = 0;

    // ---- Operations ----
    // Applies one event: a new page's dot starts on its parent's; fetch starts and ends mark it.
    void apply(const CrawlEvent& event, double now);
    // Advances all animation to `now`.
    void step(double now);
    // Swaps in another tree and resets the animation; the next step lays it out at once with every
    // dot on its place, fitted to the canvas in every view (zoom 1, no pan). The highlight, the pinned and the
    // hovered page go with the old tree.
    void replace(SiteGraph graph);
    // A tree laid out before it reaches the scene, off the scene's thread: a hundred thousand
    // pages take longer to lay out than a frame may.
    struct LaidOut {
        SiteGraph graph;
        MapLayout layout;
        std::vector<int> sectionSlots;
    };
    // Lays out `graph` in `style` as `step` would; pure, any thread.
    static LaidOut laidOut(SiteGraph graph, MapStyle style);
    // The same as `replace(graph)` with the layout already made: the dots start on their places.
    // A layout of a style other than the scene's is made again on the next step.
    void replace(LaidOut tree);
    // The issues of every page as the store counts them (`issues` by address, none for a page
    // without any), once the crawl's checks over the whole site have added theirs to the ones
    // its events brought.
    void takeIssues(const std::unordered_map<std::string, int>& issues);
    // Each view keeps its own zoom and pan, so that a zoom made on one view is not carried to
    // another: puts away `zoom` and `pan` for the view that looked last and brings back the ones
    // `viewpoint` left, fitted (zoom 1, no pan) the first time it looks at this tree.
    void lookFrom(std::string_view viewpoint);
    // Anything on the map still changes without new input (the views' labels aside).
    bool isAnimating(double now) const;
    // A change the cached drawing of every view depends on (zoom, pan, highlight, colour mode):
    // raises `staticGeneration`.
    void invalidate() { ++staticGeneration_; }
    // Lays the tree out again on the next step (a new style): the dots spring to their new places.
    void relayout() { layoutRevision_ = -1; }

    // ---- Reads ----
    const SiteGraph& graph() const { return *graph_; }
    // The tree as it is now, shared rather than copied: a report run on another thread keeps it
    // while the map goes on. The scene copies the tree before it next changes it while any such
    // holder remains, so a holder's tree never changes.
    std::shared_ptr<const SiteGraph> sharedGraph() const { return graph_; }
    const MapLayout& layout() const { return layout_; }
    std::int64_t layoutRevision() const { return layoutRevision_; }
    double lastLayoutAt() const { return lastLayoutAt_; }
    const std::vector<double>& shownX() const { return shownX_; }
    const std::vector<double>& shownY() const { return shownY_; }
    const std::vector<double>& velX() const { return velX_; }
    const std::vector<double>& velY() const { return velY_; }
    // When each node appeared; 0 means long ago.
    const std::vector<double>& born() const { return born_; }
    double lastBorn() const { return lastBorn_; }
    const std::optional<double>& lastFrameAt() const { return lastFrameAt_; }
    bool moving() const { return moving_; }
    double rimOpacity() const { return rimOpacity_; }
    double shownLevels() const { return shownLevels_; }
    // Pages being fetched, with the time their fetch started; pages whose fetch finished in the
    // last 1.4 s, with the time it finished.
    const std::map<int, double>& fetching() const { return fetching_; }
    const std::map<int, double>& finishedAt() const { return finishedAt_; }
    // The section colour slots of the tree as last laid out (limit 6).
    const std::vector<int>& sectionSlots() const { return slots_; }
    // Raised whenever the cached drawing is stale; each view compares it with the one it drew.
    std::int64_t staticGeneration() const { return staticGeneration_; }
    // Raised by every `replace`: tells a tree from the one before it.
    std::int64_t treeNumber() const { return treeNumber_; }

    // The map's place on a canvas: R = max(20, min(H / 2 − 26, width / 2 − 74)) × zoom with H the
    // height between the top and bottom insets, centred there and moved by the pan.
    MapFrame frame(MapSize size, MapInsets insets) const;
    // A node's dot radius in points: by level, larger with more children, smaller above the
    // detail limit, growing with the square root of the zoom.
    double dotRadius(int index) const;
    // The radius no dot of the map exceeds now: a page of the first ring with the most children.
    double largestDotRadius() const;
    // The rings of light of the moment: two staggered finishing pulses every 2.6 s while
    // finishing (animation on), one completion pulse while closing.
    std::vector<MapPulse> pulses(double now, const MapColors& colors) const;

private:
    // The detail and zoom factors every dot's radius takes.
    double dotScale() const;
    std::shared_ptr<SiteGraph> graph_;
    MapLayout layout_ = MapLayout::empty(MapStyle::rings);
    std::int64_t layoutRevision_ = -1;
    double lastLayoutAt_ = 0;
    std::vector<double> shownX_, shownY_, velX_, velY_, born_;
    double lastBorn_ = -10;
    bool moving_ = false;
    std::optional<double> lastFrameAt_;
    std::map<int, double> fetching_;
    std::map<int, double> finishedAt_;
    double rimOpacity_ = 0;
    double shownLevels_ = 1;
    std::vector<int> slots_;
    std::int64_t staticGeneration_ = 0;
    std::int64_t treeNumber_ = 0;
    struct Viewpoint {
        double zoom = 1;
        MapSize pan;
    };
    std::string viewpoint_;
    std::map<std::string, Viewpoint, std::less<>> viewpoints_;
};

} // namespace talvix
