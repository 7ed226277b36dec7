#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "TalvixApp/Map/MapPainter.h"

namespace talvix {

class FrameProbe;

// The view of the shared map scene: draws it every 16 ms (every 250 ms under Reduce Motion)
// while anything on it still moves, and not at all at rest. A new revision from the host, being
// shown, a change of appearance or Reduce Motion, or its own pan or zoom start the drawing again;
// being hidden stops it. It reports the dot under the pointer (within 9 points), selects a dot on
// a click, pans on a drag of at least 4 points and zooms on the scroll wheel (a notch is ×1.1).
// Its pan and zoom are its viewpoint's: the scene keeps them for it, so a zoom on one screen's map
// does not shrink another's, while the same screen built again finds its map as it was left.
class SiteMapCanvas : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<double()>;

    SiteMapCanvas(MapScene& scene, Clock clock, QWidget* parent = nullptr);

    // The host's map revision: a new value starts the drawing again.
    void setRevision(std::int64_t revision);
    std::int64_t revision() const { return revision_; }
    // Room the host keeps free over the map (its headers and legends).
    void setInsets(MapInsets insets);
    MapInsets insets() const { return insets_; }
    void setLabels(bool labels);
    // The name under which the scene keeps this view's zoom and pan; canvases of one name share them.
    void setViewpoint(std::string viewpoint);
    const std::string& viewpoint() const { return viewpoint_; }
    // Brings this view's zoom and pan into the scene, for what reads them next (a drawing, a hit
    // test, a zoom button, a picture of the map as this view shows it).
    void look();
    void setFrameProbe(FrameProbe* probe) { probe_ = probe; }
    // The map is cut to a rounded rectangle of this radius (the card's corners); 0 for none.
    void setCornerRadius(double radius);
    // Draws the map faintly, fading out from the middle: `opacity` up to `clearFrom` points from
    // the centre, nothing from `clearAt` on (a backdrop behind a screen's content).
    struct Veil {
        double opacity = 1;
        double clearFrom = 0;
        double clearAt = 0;
    };
    void setVeil(std::optional<Veil> veil);

    // Called as the pointer moves over the map (the dot under it, or none, and where it is) and
    // with none at (0, 0) when it leaves; on a click on a dot; after the canvas changed the pan
    // or the zoom (the host bumps its revision so the other views follow).
    void onHover(std::function<void(std::optional<int>, QPointF)> handler) { hover_ = std::move(handler); }
    void onSelect(std::function<void(int)> handler) { select_ = std::move(handler); }
    void onViewChanged(std::function<void()> handler) { viewChanged_ = std::move(handler); }

    // Frames are being drawn one after another, and how far apart.
    bool animating() const { return timer_.isActive(); }
    // A frame is due for a change the rebuild interval held back.
    bool catchingUp() const { return catchUp_.isActive(); }
    int frameInterval() const { return timer_.interval(); }
    MapPainter& mapPainter() { return painter_; }
    // The zoom the scroll wheel gives for a vertical scroll distance.
    static double zoomed(double zoom, double distance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restart();
    MapSize mapSize() const;
    void viewChanged();

    MapScene& scene_;
    Clock clock_;
    MapPainter painter_;
    QTimer timer_;
    QTimer catchUp_; // one frame for a change the rebuild interval held back
    std::int64_t revision_ = 0;
    MapInsets insets_;
    bool labels_ = true;
    std::string viewpoint_;
    double cornerRadius_ = 0;
    std::optional<Veil> veil_;
    QImage veiled_;
    QImage veilMask_;
    QRegion corners_;
    QSize cornersFor_;
    FrameProbe* probe_ = nullptr;
    std::function<void(std::optional<int>, QPointF)> hover_;
    std::function<void(int)> select_;
    std::function<void()> viewChanged_;
    std::optional<QPointF> pressedAt_;
    std::optional<MapSize> dragStart_;
};

} // namespace talvix
