#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include <QImage>
#include <QRect>

#include "TalvixApp/Map/MapSprites.h"
#include "TalvixCore/Screens/Map/MapScene.h"
#include "TalvixCore/Screens/Map/MapView.h"

class QPainter;

namespace talvix {

// Draws the shared scene for one view (a canvas, a picture, the benchmark). The static drawing
// (web, halos, edges and dots) is kept as a cached image per view, rebuilt only when the view's
// drawing is due; while the finishing light runs it is kept as two images, the light drawn
// between them. A frame blits the cache and adds the marks and the labels: every round mark and
// every label plate is a prepared image, every line a run of hairline pieces, so that nothing is
// drawn as one shape over the whole canvas. One thread only, like the scene.
class MapPainter {
public:
    // `settledLabels`: labels appear at full strength at once (one-off pictures).
    explicit MapPainter(MapScene& scene, bool settledLabels = false);

    // Steps the scene to `now` and draws it into `painter`, whose device gives the pixel ratio.
    void paint(QPainter& painter, MapSize size, MapInsets insets, double now, bool dark, bool labels);

    MapScene& scene() { return scene_; }
    MapView& view() { return view_; }
    // How often the cached drawing has been built.
    std::int64_t layerBuilds() const { return layerBuilds_; }

private:
    void buildLayers(const MapStaticDrawing& drawing, QSize pixels, double ratio, bool split);
    void drawWeb(QPainter& painter, const MapStaticDrawing& drawing, double ratio);
    static std::string webKeyOf(const MapStaticDrawing& drawing, QSize pixels, double ratio);
    void drawDots(QImage& layer, const MapStaticDrawing& drawing);
    void drawFinishingLight(QPainter& painter, const MapFinishingLight& light, const MapFrame& frame, double ratio);
    void buildMask(const MapFinishingLight& light, double ratio);
    void drawMarks(QPainter& painter, const std::vector<MapMark>& marks, bool dark, double glintAlpha, double ratio);
    void drawPlates(QPainter& painter, const std::vector<MapPlate>& plates, const MapColors& colors, double ratio);
    const QImage& plateImage(const MapPlate& plate, const MapColors& colors, double ratio);

    MapScene& scene_;
    MapView view_;
    MapSprites sprites_;
    MapStaticDrawing drawing_;
    // The cached drawing: lines (and, unless split, dots) in `lines_`, dots in `dots_` when split.
    QImage lines_;
    QImage dots_;
    // The web and the halos the cache starts from, and what they were drawn for.
    QImage web_;
    std::string webKey_;
    bool split_ = false;
    // The part of the canvas the cached drawing covers, in device pixels.
    QRect covered_;
    QImage mask_;
    QImage light_;
    std::int64_t layerBuilds_ = 0;
    std::int64_t maskBuild_ = -1;
    std::unordered_map<std::string, QImage> plates_;
};

} // namespace talvix
