#pragma once

#include <functional>

#include <QWidget>

namespace talvix {

class CrawlModel;

// The map's three zoom buttons on a translucent rounded strip: "Zoom out" (× 0.8), "Zoom in"
// (× 1.25) and "Fit to window" (zoom 1, no pan), each writing the shared scene and redrawing
// every map view.
class MapZoomButtons : public QWidget {
    Q_OBJECT
public:
    explicit MapZoomButtons(CrawlModel& model, QWidget* parent = nullptr);

    // A factor of 0 fits the map to its view.
    static void zoom(CrawlModel& model, double factor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
