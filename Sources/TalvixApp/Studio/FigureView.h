#pragma once

#include <cmath>
#include <utility>

#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/KV.h"
#include "TalvixApp/Studio/MiniGraph.h"
#include "TalvixApp/Studio/Tag.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

// A still figure (a tag, a key-value row, a sparkline) shown as a widget: it paints the figure
// over its whole rectangle and sizes itself from it. Tags keep their natural size, rows take the
// width they are given, sparklines the frame the caller sets.
template <typename Figure> class FigureView : public QWidget {
public:
    explicit FigureView(Figure figure = {}, QWidget* parent = nullptr) : QWidget(parent), figure_(std::move(figure))
    {
        if constexpr (std::is_same_v<Figure, Tag>)
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        else if constexpr (std::is_same_v<Figure, KV>) {
            // A narrow row wraps its key beside the whole value, and grows for it.
            QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            policy.setHeightForWidth(true);
            setSizePolicy(policy);
        } else
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    const Figure& figure() const { return figure_; }
    void setFigure(Figure figure)
    {
        if (figure == figure_) return;
        figure_ = std::move(figure);
        heights_.clear();
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        if constexpr (std::is_same_v<Figure, Tag>) {
            const QSizeF size = figure_.size(this);
            return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
        } else if constexpr (std::is_same_v<Figure, KV>) {
            // As tall as the row is at the width it was given: a layout that reads only size hints
            // asks again when a resize turns one line of the key into two.
            const int height = width() > 0 ? heightForWidth(width()) : static_cast<int>(figure_.height(this));
            return {static_cast<int>(figure_.naturalWidth(this)), height};
        } else if constexpr (requires(const Figure& f, const QPaintDevice* d) { f.naturalSize(d); }) {
            const QSizeF size = figure_.naturalSize(this);
            return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
        } else {
            return {46, 16};
        }
    }
    QSize minimumSizeHint() const override
    {
        if constexpr (std::is_same_v<Figure, KV>)
            return {0, sizeHint().height()};
        else
            return QWidget::minimumSizeHint();
    }
    bool hasHeightForWidth() const override { return std::is_same_v<Figure, KV>; }
    int heightForWidth(int width) const override
    {
        // Layouts ask a row the same few widths many times over while they settle, and each
        // answer wraps its key again.
        if constexpr (std::is_same_v<Figure, KV>)
            return heights_.height(width, [this](int width) { return static_cast<int>(figure_.height(this, width)); });
        else
            return QWidget::heightForWidth(width);
    }

protected:
    bool event(QEvent* event) override
    {
        if (HeightMemo::remeasures(*event)) heights_.clear();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if constexpr (std::is_same_v<Figure, KV>) {
            if (figure_.keyLines(event->size().width(), this).size() != figure_.keyLines(event->oldSize().width(), this).size())
                updateGeometry();
        }
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        figure_.paint(painter, QRectF(rect()), Theme::appearanceOf(this));
    }

private:
    Figure figure_;
    mutable HeightMemo heights_; // a row's heights by width
};

using TagView = FigureView<Tag>;
using KVView = FigureView<KV>;
using MiniGraphView = FigureView<MiniGraph>;

} // namespace talvix
