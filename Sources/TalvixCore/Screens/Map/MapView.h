#pragma once

#include <cstdint>
#include <functional>
#include <locale>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Map/DotCover.h"
#include "TalvixCore/Screens/Map/MapDrawing.h"
#include "TalvixCore/Screens/Map/MapScene.h"

namespace talvix {

// What one view of the shared scene keeps for itself: the spokes of its web (their number
// follows its map radius), its labels easing towards their places, and the static drawing it
// last built with when and for which scene generation. Several views of different sizes thus
// never rebuild each other's drawing or pull each other's labels. It also answers which dot lies
// under a point, with exactly the geometry it draws. One thread, like the scene.
class MapView {
public:
    // Measures a label's text (name, then two spaces and the extra when present) in points.
    using Measure = std::function<double(const std::string& text, const std::optional<std::string>& extra, double size)>;

    // A view whose labels appear at full strength at once (one-off pictures), or fade in.
    // Counts on labels carry `locale`'s digit grouping.
    explicit MapView(bool settledLabels = false, const std::locale& locale = std::locale::classic())
        : settledLabels_(settledLabels), locale_(locale)
    {
    }

    // The digit grouping of the counts on labels from the next frame on.
    void setLocale(const std::locale& locale) { locale_ = locale; }

    // ---- The web ----
    // n = ⌊R / 11⌋ within 18…36 spokes; a new number makes the static drawing stale.
    void setSpokes(const MapFrame& frame);
    int spokeCount() const { return spokeCount_; }
    // A unit position placed on the web: on the thread of its ring distance between its two
    // neighbouring spokes, sagging 4.5 % towards the centre like the threads.
    MapPoint onSilk(double x, double y, const MapFrame& frame) const;
    // The canvas point of node `index` (below the node count) as shown now.
    MapPoint point(const MapScene& scene, int index, const MapFrame& frame) const;

    // ---- The static drawing ----
    // The drawing is stale for `key` (the canvas size, appearance and anything else the caller's
    // cache depends on): the key changed, the spokes changed, or the scene's generation moved on
    // and the rebuild interval (every frame up to 4,000 pages, 1/30 s above) has passed.
    bool staticDue(const MapScene& scene, const std::string& key, double now) const;
    // How long, in seconds, the scene's latest change still waits for that interval before a
    // frame shows it; nothing when the drawing is current or was never built.
    std::optional<double> rebuildWait(const MapScene& scene, double now) const;
    // Builds the static drawing for the frame and records it as current for `key`.
    MapStaticDrawing buildStatic(const MapScene& scene, const MapFrame& frame, const MapColors& colors,
                                 const std::string& key, double now);

    // ---- Each frame ----
    MapFinishingLight finishingLight(const MapScene& scene, const MapFrame& frame, const MapColors& colors,
                                     double now) const;
    // The finishing flare over the dots, the highlight, the fetch flashes, the pages being fetched
    // and the pinned and hovered page, in drawing order, on a canvas of `size`. A lit page's ring
    // keeps to the room its neighbours leave it (LitRings).
    std::vector<MapMark> marks(const MapScene& scene, const MapFrame& frame, MapSize size, const MapColors& colors,
                               double now);
    // Chooses, eases and places the labels of this frame, in drawing order (faintest first). No
    // plate is chosen where it would lie over another or over a page's dot, and a cluster's only
    // beside that cluster, clearly nearer it than any other; of two that would overlap, the more
    // important stays: the sections with lit pages first (in the rings after the start's site),
    // the start's site, the other sections by the width of their wedge or the order of their
    // clusters, then the rings, the outermost first. In the constellation the start's site takes
    // the place beside its dot that covers the fewest of its links.
    std::vector<MapPlate> labels(const MapScene& scene, const MapFrame& frame, MapSize size, MapInsets insets,
                                 const MapColors& colors, double now, const Measure& measure);
    // Some label still moves or fades: the view keeps drawing while it does.
    bool labelsSettling() const { return labelsSettling_; }

    // ---- Hit testing ----
    // The node whose dot is nearest to `to` and closer than `within` points, the lower index on a
    // tie; every node counts, whatever its state.
    std::optional<int> nearest(const MapScene& scene, MapPoint to, MapSize size, MapInsets insets, double within);

private:
    struct ShownLabel {
        std::string text;
        std::optional<std::string> extra;
        std::optional<MapColor> dot;
        double size = 11;
        MapPoint at;
        MapPoint target;
        double alpha = 0;
        bool wanted = false;
        std::size_t order = 0;
    };
    void want(const std::string& key, std::string text, std::optional<std::string> extra, std::optional<MapColor> dot,
              double size, MapPoint target, bool animate);
    bool shown(const std::string& key) const;
    void webInto(MapStaticDrawing& drawing, const MapScene& scene, const MapFrame& frame) const;
    const std::vector<MapPoint>& pointsFor(const MapScene& scene, const MapFrame& frame);
    // The dots the labels keep clear of: in a view that draws, those of its last static drawing of
    // this frame, even when the scene has moved on since; they follow at that drawing's pace.
    const DotCover& coverFor(const MapScene& scene, const MapFrame& frame, MapSize size);
    // The room of each lit page's ring among the dots of `coverFor`, kept while neither they nor
    // the highlight change.
    const std::vector<std::optional<double>>& ringRoom(const MapScene& scene, const MapFrame& frame, MapSize size);

    bool settledLabels_;
    std::locale locale_;
    int spokeCount_ = 30;
    std::vector<double> spokeCos_, spokeSin_;
    bool spokesChanged_ = true;

    std::optional<std::string> builtKey_;
    std::int64_t builtGeneration_ = -1;
    double builtAt_ = 0;
    // The canvas points of the last build (or hit test), and the frame and scene state they
    // were computed for.
    std::vector<MapPoint> points_;
    MapFrame pointsFrame_;
    int pointsSpokes_ = 0;
    std::int64_t pointsGeneration_ = -1;
    std::uint64_t pointsVersion_ = 0;

    DotCover cover_;
    std::uint64_t coverVersion_ = 0;
    MapSize coverSize_;

    std::vector<int> roomLit_;
    std::vector<std::optional<double>> room_;
    std::optional<std::uint64_t> roomVersion_;

    std::map<std::string, ShownLabel> labels_;
    std::optional<double> labelClock_;
    bool labelsSettling_ = false;
    std::size_t labelOrder_ = 0;
    std::int64_t labelledTree_ = -1;
};

} // namespace talvix
