#pragma once

#include <functional>
#include <vector>

#include <QRectF>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"

namespace talvix {

// A tall column of painted blocks (cards, chips, notes) for a scroll area: only the blocks that
// meet the exposed area are painted, so a list of hundreds of cards costs what is on screen.
// Blocks are laid out at the width the canvas has, each asked its height for it.
class CardCanvas : public QWidget {
    Q_OBJECT
public:
    struct Hit {
        QRectF rect; // in the block's coordinates
        std::function<void()> action;
        bool enabled = true;
    };
    struct Block {
        std::function<double(double width)> height;
        std::function<void(QPainter&, const QRectF&, Appearance)> paint;
        // Click areas, in the block's coordinates, for its width.
        std::function<std::vector<Hit>(double width)> hits;
    };

    explicit CardCanvas(QWidget* parent = nullptr);

    void setBlocks(std::vector<Block> blocks, double spacing, double bottom);
    const std::vector<QRectF>& placed() const { return placed_; }
    // How many blocks the last paint drew.
    int paintedBlocks() const { return painted_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Runs the action under `point`, as a click there does; false when there is none.
    bool clickAt(QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layoutBlocks(double width);

    std::vector<Block> blocks_;
    std::vector<QRectF> placed_;
    double spacing_ = 12;
    double bottom_ = 16;
    double laidWidth_ = -1;
    int painted_ = 0;
};

} // namespace talvix
