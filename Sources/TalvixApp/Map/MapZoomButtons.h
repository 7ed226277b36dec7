#pragma once

#include <functional>

#include <QWidget>

namespace talvix {

class CrawlModel;
class SiteMapCanvas;

// The map's three zoom buttons on a translucent rounded strip: "Zoom out" (× 0.8), "Zoom in"
// (× 1.25) and "Fit to window" (zoom 1, no pan), each changing the zoom of the canvas they sit
// on and redrawing every map view.
class MapZoomButtons : public QWidget {
    Q_OBJECT
public:
    MapZoomButtons(CrawlModel& model, SiteMapCanvas& canvas, QWidget* parent = nullptr);

    // A factor of 0 fits the map to its view; the scene's zoom and pan are those of the view
    // that looked last.
    static void zoom(CrawlModel& model, double factor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
