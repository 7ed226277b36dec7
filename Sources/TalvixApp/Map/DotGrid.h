#pragma once

#include <vector>

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/PixmapMemo.h"

namespace talvix {

// The faint backdrop of dots behind a site map: a dot 1.4 points across every 20 points, the
// first at (10, 10), in the design system's grid colour. Painted from one small tile, never one
// shape per dot; transparent between the dots and to the mouse.
class DotGrid : public QWidget {
    Q_OBJECT
public:
    explicit DotGrid(QWidget* parent = nullptr);

    // The top-left corners of the dots' squares on a canvas of `size`.
    static std::vector<QPointF> corners(const QSizeF& size);
    // Paints the grid over `rect` (its origin the grid's) from a tile, for hosts that cache it.
    static void paint(QPainter& painter, const QRectF& rect, Appearance appearance, double ratio);
    // The backdrop is cut to a rounded rectangle of this radius; 0 for none.
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_ = 0;
    PixmapMemo memo_;
};

} // namespace talvix
