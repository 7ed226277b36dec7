/*
 * Draws a column of equal rows through a caller's painter and scrolls it by arithmetic alone:
 * there are no row widgets, only an offset read from the scroll bar. rowRect turns an index into a
 * place and rowAt a point into an index, and the pointer handling rests on both. Whatever changes
 * the count, the window or the row height must refit the scroll bar and then the fixed height.
 */
#include "TalvixApp/Studio/RowList.h"

#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double captionGap = 6;
constexpr double captionSize = 11;
constexpr double scrollRoom = 14;

double captionHeight()
{
    return std::ceil(QFontMetricsF(Studio::font(captionSize)).height());
}

} // namespace

RowList::RowList(int count, int visible, double rowHeight, Painter painter, QWidget* parent)
    : QWidget(parent), count_(std::max(count, 0)), visible_(std::max(visible, 1)), rowHeight_(rowHeight),
      painter_(std::move(painter))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is held, and hovering would not work.
    setMouseTracking(true);
    fitScrollBar();
    setFixedHeight(sizeHint().height());
}

void RowList::setRows(int count, int visible, Painter painter)
{
    count_ = std::max(count, 0);
    visible_ = std::max(visible, 1);
    painter_ = std::move(painter);
    // Both indices belong to the old rows; a release after the swap must not count as a click on a
    // new row.
    hovered_.reset();
    pressed_.reset();
    // Comes before fitScrollBar, which may delete the bar; a bar that stays would otherwise keep
    // the old offset.
    if (bar_) bar_->setValue(0);
    fitScrollBar();
    setFixedHeight(sizeHint().height());
    update();
}

void RowList::setRowHeight(double rowHeight)
{
    // Zero or less is refused because offsets are divided by the row height to find rows.
    if (rowHeight == rowHeight_ || rowHeight <= 0) return;
    rowHeight_ = rowHeight;
    fitScrollBar();
    setFixedHeight(sizeHint().height());
    update();
}

// A scroll bar stands beside the rows exactly while they are more than the window shows.
void RowList::fitScrollBar()
{
    if (!scrolls()) {
        delete bar_;
        bar_ = nullptr;
        return;
    }
    if (!bar_) {
        bar_ = new QScrollBar(Qt::Vertical, this);
        bar_->setSingleStep(static_cast<int>(rowHeight_));
        connect(bar_, &QScrollBar::valueChanged, this, [this] {
            // The rows have moved under a resting pointer, so the highlight goes until the mouse
            // moves again. setHovered works out its rectangle with the new offset, hence the full
            // update after it.
            setHovered(std::nullopt);
            update();
        });
        // A child made after its parent is shown stays hidden until it is shown itself.
        if (isVisible()) bar_->show();
    }
    // The range ends where the last row meets the window's bottom: 100 rows of 30 with 8 visible
    // give 3000 - 240 = 2760.
    bar_->setRange(0, static_cast<int>(std::ceil(count_ * rowHeight_ - windowHeight())));
    bar_->setPageStep(static_cast<int>(windowHeight()));
    bar_->setGeometry(width() - 10, 0, 10, static_cast<int>(windowHeight()));
}

double RowList::windowHeight() const
{
    return (scrolls() ? visible_ : count_) * rowHeight_;
}

double RowList::rowsWidth() const
{
    return scrolls() ? std::max(0.0, width() - scrollRoom) : width();
}

QString RowList::caption() const
{
    if (!scrolls()) return {};
    return QStringLiteral("All ") + QLocale().toString(count_) + QStringLiteral(" \u00B7 scroll for more");
}

int RowList::firstShown() const
{
    return static_cast<int>(std::floor(offset() / rowHeight_));
}

double RowList::offset() const
{
    return bar_ ? bar_->value() : 0;
}

void RowList::scrollTo(double offset)
{
    if (bar_) bar_->setValue(static_cast<int>(std::round(offset)));
}

QSize RowList::sizeHint() const
{
    double height = windowHeight();
    if (scrolls()) height += captionGap + captionHeight();
    return {200, static_cast<int>(std::ceil(height))};
}

QSize RowList::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

QRectF RowList::rowRect(int index) const
{
    // Row 5 of height 30 at offset 40 starts at 150 - 40 = 110; rows scrolled out above get a
    // negative top.
    return QRectF(0, index * rowHeight_ - offset(), rowsWidth(), rowHeight_);
}

std::optional<int> RowList::rowAt(const QPointF& point) const
{
    // The right and bottom edges are exclusive, and the strip beside the rows and the caption
    // below them belong to no row.
    if (point.y() < 0 || point.y() >= windowHeight() || point.x() < 0 || point.x() >= rowsWidth()) return std::nullopt;
    const int index = static_cast<int>(std::floor((point.y() + offset()) / rowHeight_));
    if (index < 0 || index >= count_) return std::nullopt;
    return index;
}

void RowList::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF window(0, 0, rowsWidth(), windowHeight());
    painter.save();
    painter.setClipRect(window.intersected(QRectF(event->rect())));
    const QRectF exposed = QRectF(event->rect()).intersected(window);
    if (!exposed.isEmpty() && count_ > 0) {
        // With rows of 30, offset 40 and 0 to 240 exposed, the loop runs from floor(40 / 30) = 1
        // to floor(280 / 30) = 9. Rows partly in view at either end are included and clipped.
        const int first = std::max(0, static_cast<int>(std::floor((exposed.top() + offset()) / rowHeight_)));
        const int last = std::min(count_ - 1, static_cast<int>(std::floor((exposed.bottom() + offset()) / rowHeight_)));
        for (int index = first; index <= last; ++index)
            painter_(painter, Row{index, rowRect(index), hovered_ == index}, appearance);
    }
    painter.restore();
    if (!scrolls()) return;
    // Drawn after restore, since the clip to the rows would cut the caption off. The hairline
    // covers the last pixel of the window.
    painter.fillRect(QRectF(0, windowHeight() - 1, width(), 1), Studio::line.resolve(appearance));
    painter.setFont(Studio::font(captionSize));
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(QRectF(0, windowHeight() + captionGap, width(), captionHeight()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption());
}

void RowList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (bar_) bar_->setGeometry(width() - 10, 0, 10, static_cast<int>(windowHeight()));
}

void RowList::wheelEvent(QWheelEvent* event)
{
    if (!bar_) {
        event->ignore();
        return;
    }
    const int before = bar_->value();
    const QPoint pixels = event->pixelDelta();
    // Qt's deltas are positive when scrolling up while the bar's value grows downwards, hence the
    // minus. Pixel deltas are used as they are; otherwise a notch of 120 moves three rows, 90 for
    // a height of 30. Multiplying before dividing keeps small turns alive: 15 still gives 11.
    const int step = !pixels.isNull() ? -pixels.y() : -event->angleDelta().y() * static_cast<int>(rowHeight_) * 3 / 120;
    bar_->setValue(before + step);
    // At an end the scroll passes on to the screen.
    if (bar_->value() == before) event->ignore();
}

void RowList::setHovered(std::optional<int> row)
{
    if (row == hovered_) return;
    if (hovered_) update(rowRect(*hovered_).toAlignedRect());
    hovered_ = row;
    if (hovered_) update(rowRect(*hovered_).toAlignedRect());
}

void RowList::mouseMoveEvent(QMouseEvent* event)
{
    const auto row = rowAt(event->position());
    setHovered(row);
    const bool hand = row && clickable_ && clickable_(*row, event->position() - rowRect(*row).topLeft());
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RowList::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? rowAt(event->position()) : std::nullopt;
}

void RowList::mouseReleaseEvent(QMouseEvent* event)
{
    const auto row = rowAt(event->position());
    // The release must fall on the row that was pressed, so dragging to another row cancels the
    // click.
    if (event->button() == Qt::LeftButton && row && row == pressed_)
        emit clicked(*row, event->position() - rowRect(*row).topLeft());
    pressed_.reset();
}

void RowList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

bool RowList::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto row = rowAt(help->pos());
        const QString text = row && tips_ ? tips_(*row, QPointF(help->pos()) - rowRect(*row).topLeft()) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Handled even when there is no text, so QWidget's own tooltip handling does not run.
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix
