#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"

class QScrollBar;

namespace talvix {

// A list of same-height rows that paints only the rows in view. Up to `visible` rows stand as a
// plain column; a longer list scrolls inside a window `visible` rows high, with a hairline along
// its bottom and the caption "All 1,234 · scroll for more" below it. Rows are painted by the
// caller on any QPainter and keyed by their index. A click or a resting pointer is handed to the
// caller with the row and the point inside it.
class RowList : public QWidget {
    Q_OBJECT
public:
    struct Row {
        int index = 0;
        QRectF rect;
        bool hovered = false;
    };
    using Painter = std::function<void(QPainter& painter, const Row& row, Appearance appearance)>;

    RowList(int count, int visible, double rowHeight, Painter painter, QWidget* parent = nullptr);

    // Shows `count` other rows, up to `visible` of them at once, painted by `painter`, in the same
    // list: its height and scroll bar follow, and it starts again at the top. Cheaper than a new
    // list when rows change often, as they do while a search is typed.
    void setRows(int count, int visible, Painter painter);

    // Rows of another height, the same rows: the list's height and scroll bar follow.
    void setRowHeight(double rowHeight);

    int count() const { return count_; }
    int visibleRows() const { return visible_; }
    double rowHeight() const { return rowHeight_; }
    // The list scrolls (more rows than `visible`).
    bool scrolls() const { return count_ > visible_; }
    // The caption under a scrolling list; empty otherwise.
    QString caption() const;
    // The first row in view and the list's scroll offset in points.
    int firstShown() const;
    double offset() const;
    void scrollTo(double offset);
    QScrollBar* scrollBar() const { return bar_; }

    // The row at a point of the widget, none outside the rows.
    std::optional<int> rowAt(const QPointF& point) const;
    // Where row `index` lies in the widget now.
    QRectF rowRect(int index) const;

    // The text shown while the pointer rests at a point of a row; empty for none.
    void setToolTips(std::function<QString(int row, const QPointF& inRow)> tips) { tips_ = std::move(tips); }
    // Whether a point of a row reacts to clicks (the pointing hand shows there).
    void setClickable(std::function<bool(int row, const QPointF& inRow)> clickable) { clickable_ = std::move(clickable); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked(int row, QPointF inRow);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    double windowHeight() const;
    double rowsWidth() const;
    void setHovered(std::optional<int> row);
    void fitScrollBar();

    int count_;
    int visible_;
    double rowHeight_;
    Painter painter_;
    std::function<QString(int, const QPointF&)> tips_;
    std::function<bool(int, const QPointF&)> clickable_;
    std::optional<int> hovered_;
    std::optional<int> pressed_;
    QScrollBar* bar_ = nullptr; // child widget, only while the list scrolls
};

} // namespace talvix
