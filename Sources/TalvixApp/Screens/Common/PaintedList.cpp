/*
 * Lays out and paints a vertical list from two parallel arrays of item tops and heights in content
 * coordinates. The relayout method fills both from the subclass's count and heights; painting, hit
 * testing and count() then read only the arrays, so changed items stay unseen until the next
 * relayout. Subtracting the scroll bar's value turns a content position into a viewport one. Help
 * and the copy menu find their item through itemAt and ask the subclass for its text in item
 * coordinates.
 */
#include "TalvixApp/Screens/Common/PaintedList.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

PaintedList::PaintedList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
}

double PaintedList::itemWidth() const
{
    return std::max(0, viewport()->width() - margins_.left() - margins_.right());
}

void PaintedList::relayout()
{
    const int items = itemCount();
    const double width = itemWidth();
    offsets_.resize(static_cast<std::size_t>(items));
    heights_.resize(static_cast<std::size_t>(items));
    double top = margins_.top();
    // With a top margin of 8, spacing 4 and heights 20 and 30, the tops are 8 and 32 and the
    // running end is 62: no spacing follows the last item.
    for (int index = 0; index < items; ++index) {
        offsets_[static_cast<std::size_t>(index)] = top;
        const double height = itemHeight(index, width);
        heights_[static_cast<std::size_t>(index)] = height;
        top += height + (index + 1 < items ? spacing_ : 0);
    }
    total_ = top + margins_.bottom();
    // Recorded before the range changes, because a new range can show or hide the scroll bar; that
    // resizes the viewport, and resizeEvent compares against this width to decide on another
    // layout.
    laidOutWidth_ = viewport()->width();
    updateScrollRange();
    viewport()->update();
}

void PaintedList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // Rounded up so the last fraction of a point can be reached: 300.2 points of content in a
    // 200-point viewport scroll to 101. Content that fits gives a range of 0.
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(total_)) - viewport()->height()));
}

double PaintedList::contentHeight() const
{
    return total_;
}

QRectF PaintedList::itemRect(int index) const
{
    if (index < 0 || index >= count()) return {};
    const auto at = static_cast<std::size_t>(index);
    return {double(margins_.left()), offsets_[at] - verticalScrollBar()->value(), itemWidth(), heights_[at]};
}

int PaintedList::itemAt(const QPoint& point) const
{
    const double y = point.y() + verticalScrollBar()->value();
    // Finds the last item starting at or above y. With tops 8 and 32 and a first height of 20, y =
    // 30 yields item 0, whose rectangle ends at 28, so the final test turns the gap into -1.
    auto after = std::upper_bound(offsets_.begin(), offsets_.end(), y);
    if (after == offsets_.begin()) return -1;
    const int index = static_cast<int>(after - offsets_.begin()) - 1;
    return itemRect(index).contains(QPointF(point)) ? index : -1;
}

void PaintedList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Item heights depend on the width alone, so a change of height needs only a new scroll range.
    if (viewport()->width() != laidOutWidth_) {
        relayout();
    } else {
        updateScrollRange();
    }
}

void PaintedList::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF area(viewport()->rect());
    if (offsets_.empty()) {
        paintEmpty(painter, area, appearance);
    } else {
        const double scroll = verticalScrollBar()->value();
        // The first item whose bottom is below the top edge, then on while items start above the
        // bottom edge.
        auto first = std::upper_bound(offsets_.begin(), offsets_.end(), scroll);
        // The clamp covers a scroll position inside the top margin, where no item starts at or
        // above the edge.
        int index = std::max(0, static_cast<int>(first - offsets_.begin()) - 1);
        for (; index < count(); ++index) {
            const QRectF rect = itemRect(index);
            if (rect.top() > area.bottom()) break;
            if (rect.bottom() < area.top()) continue;
            painter.save();
            paintItem(painter, index, rect, appearance);
            painter.restore();
        }
    }
    // Drawn after the items and in viewport coordinates, so the fades cover the items and stay put
    // while they scroll.
    if (fade_ > 0) {
        const QColor solid = Studio::bg.resolve(appearance);
        QColor clear = solid;
        clear.setAlpha(0);
        QLinearGradient top(0, 0, 0, fade_);
        top.setColorAt(0, solid);
        top.setColorAt(1, clear);
        painter.fillRect(QRectF(0, 0, area.width(), fade_), top);
        QLinearGradient bottom(0, area.height() - fade_, 0, area.height());
        bottom.setColorAt(0, clear);
        bottom.setColorAt(1, solid);
        painter.fillRect(QRectF(0, area.height() - fade_, area.width(), fade_), bottom);
    }
}

bool PaintedList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = itemAt(help->pos());
        const QString tip = index >= 0 ? toolTipAt(index, QPointF(help->pos()) - itemRect(index).topLeft()) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The texts come from crawled sites and pasted maps: shown as written, never as markup.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped()),
                               viewport());
        }
        return true;
    }
    // The base class passes the viewport's paint, resize and context menu events on to their
    // handlers, so they must reach it.
    return QAbstractScrollArea::viewportEvent(event);
}

void PaintedList::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint point = viewport()->mapFrom(this, event->pos());
    const int index = itemAt(point);
    const QString text = index >= 0 ? copyTextAt(index, QPointF(point) - itemRect(index).topLeft()) : QString();
    if (text.isEmpty()) return;
    QMenu menu(this);
    // The text is held by value from before the menu opens, so a relayout while it is up does not
    // change what gets copied.
    menu.addAction(QStringLiteral("Copy Address"), [text] { QApplication::clipboard()->setText(text); });
    menu.exec(event->globalPos());
}

} // namespace talvix
