#pragma once

#include <vector>

#include <QAbstractScrollArea>
#include <QMargins>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"

namespace talvix {

// A vertically scrolling list whose items are painted, not made of widgets, so thousands of
// items cost only the few on screen. Items may differ in height (given the width); the list keeps
// their offsets and paints the visible ones. Subclasses say what the items are and paint them;
// `relayout` after the items change.
class PaintedList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PaintedList(QWidget* parent = nullptr);

    // The items or their heights changed.
    void relayout();

    // The item under a point of the viewport, or -1.
    int itemAt(const QPoint& point) const;
    // Where an item lies in the viewport now.
    QRectF itemRect(int index) const;
    // The height all items take, margins included.
    double contentHeight() const;
    int count() const { return static_cast<int>(offsets_.size()); }

protected:
    virtual int itemCount() const = 0;
    virtual double itemHeight(int index, double width) const = 0;
    virtual void paintItem(QPainter& painter, int index, const QRectF& rect, Appearance appearance) const = 0;
    // The text shown when the list has no items.
    virtual void paintEmpty(QPainter&, const QRectF&, Appearance) const {}
    // Help text for a point inside an item (item coordinates), none by default; shown as plain text.
    virtual QString toolTipAt(int, const QPointF&) const { return {}; }
    // A text to copy for a point inside an item: offered on a right click.
    virtual QString copyTextAt(int, const QPointF&) const { return {}; }

    void setListMargins(QMargins margins) { margins_ = margins; }
    void setItemSpacing(double spacing) { spacing_ = spacing; }
    // Blends the top and bottom `fade` points into the window background.
    void setEdgeFade(double fade) { fade_ = fade; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateScrollRange();
    double itemWidth() const;

    QMargins margins_;
    double spacing_ = 0;
    double fade_ = 0;
    std::vector<double> offsets_; // top of each item in content coordinates
    std::vector<double> heights_;
    double total_ = 0;
    int laidOutWidth_ = -1;
};

} // namespace talvix
