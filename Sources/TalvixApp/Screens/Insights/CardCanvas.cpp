/*
 * Stacks painted blocks in one widget and routes paints and clicks to them. setBlocks stores the
 * blocks and lays them out at once, filling placed_ with one rectangle per block in the same
 * order, so both vectors share an index. Paint, click and resize lay out again only if the width
 * has changed. Blocks paint in canvas coordinates, while their click areas are relative to the
 * block's top left corner and are shifted by it before testing.
 */
#include "TalvixApp/Screens/Insights/CardCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

CardCanvas::CardCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardCanvas::setBlocks(std::vector<Block> blocks, double spacing, double bottom)
{
    blocks_ = std::move(blocks);
    spacing_ = spacing;
    bottom_ = bottom;
    // No width equals -1, so the new blocks are laid out even though the width is unchanged.
    laidWidth_ = -1;
    layoutBlocks(width());
    updateGeometry();
    update();
}

void CardCanvas::layoutBlocks(double width)
{
    if (width == laidWidth_) return;
    laidWidth_ = width;
    placed_.clear();
    double y = 0;
    for (const auto& block : blocks_) {
        const double height = block.height(width);
        placed_.emplace_back(0, y, width, height);
        y += height + spacing_;
    }
}

int CardCanvas::heightForWidth(int width) const
{
    double y = 0;
    for (const auto& block : blocks_)
        y += block.height(width) + spacing_;
    // The last block has no gap after it: three blocks of 100 with spacing 12 and bottom 16 give
    // 336 - 12 + 16 = 340.
    if (!blocks_.empty()) y -= spacing_;
    return int(std::ceil(y + bottom_));
}

QSize CardCanvas::sizeHint() const { return {800, heightForWidth(800)}; }

void CardCanvas::resizeEvent(QResizeEvent*) { layoutBlocks(width()); }

void CardCanvas::paintEvent(QPaintEvent* event)
{
    layoutBlocks(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto appearance = Theme::appearanceOf(this);
    const QRectF exposed = event->rect();
    painted_ = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (!placed_[i].intersects(exposed)) continue;
        blocks_[i].paint(painter, placed_[i], appearance);
        ++painted_;
    }
}

bool CardCanvas::clickAt(QPointF point)
{
    layoutBlocks(width());
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (!placed_[i].contains(point) || !blocks_[i].hits) continue;
        for (const auto& hit : blocks_[i].hits(placed_[i].width())) {
            if (!hit.rect.translated(placed_[i].topLeft()).contains(point) || !hit.enabled) continue;
            // Return straight after the action, as it could call setBlocks and replace the vectors
            // this loop walks.
            hit.action();
            return true;
        }
    }
    return false;
}

void CardCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) clickAt(event->position());
}

void CardCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    bool over = false;
    for (std::size_t i = 0; i < blocks_.size() && !over; ++i) {
        if (!placed_[i].contains(point) || !blocks_[i].hits) continue;
        for (const auto& hit : blocks_[i].hits(placed_[i].width()))
            if (hit.enabled && hit.rect.translated(placed_[i].topLeft()).contains(point)) over = true;
    }
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace talvix
