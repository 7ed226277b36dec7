/*
 * Tracks which option is selected and slides a thumb to it, leaving measuring and drawing to
 * SegmentedLook. Clicks and keys end in choose, which calls setSelection and then emits;
 * setSelection itself emits nothing, so a caller can set a value without hearing it back. Segment
 * rectangles are cached in rects_, which setSelection and certain events empty and the next call
 * of rects fills. They are relative to the look's corner, and origin moves them into widget
 * coordinates.
 */
#include "TalvixApp/Studio/Segmented.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// Mixes each coordinate on its own: a width going from 40 to 60 is 45 at t = 0.25.
QRectF lerp(const QRectF& from, const QRectF& to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

} // namespace

Segmented::Segmented(std::vector<Option> options, const QVariant& selection, bool compact, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), slide_(new SpringAnimation(1, this))
{
    look_.compact = compact;
    // Segments keep the order of options_, so one index serves both.
    for (const Option& option : options_)
        look_.segments.push_back({option.title, option.icon});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(this, SegmentedLook::trackRadius, [this] { return QRectF(origin(), look_.size(rects())); });
    connect(slide_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSelection(selection);
    resize(sizeHint());
}

int Segmented::selectedIndex() const
{
    // Among options with equal values the first one wins.
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i].value == selection_) return static_cast<int>(i);
    return -1;
}

void Segmented::setSelection(const QVariant& value, bool animated)
{
    // Read first: thumbRect depends on the selection, the rectangles and the slide, which the
    // lines below change.
    const std::optional<QRectF> before = thumbRect();
    selection_ = value;
    look_.selected = selectedIndex();
    rects_.clear();
    updateGeometry();
    // A slide needs a thumb at both ends; coming from or going to no selection, the change is
    // immediate.
    if (animated && before && look_.selected >= 0) {
        thumbFrom_ = before;
        slide_->jumpTo(0);
        slide_->animateTo(1, Motion::standard);
    } else {
        thumbFrom_.reset();
        slide_->jumpTo(1);
    }
    update();
}

QPointF Segmented::origin() const
{
    const QSizeF natural = look_.size(rects());
    // Rounded down to a whole coordinate: a look 28 high in a height of 41 starts at 6, not 6.5.
    return {0, std::floor((height() - natural.height()) / 2)};
}

const std::vector<QRectF>& Segmented::rects() const
{
    if (rects_.empty()) rects_ = look_.segmentRects(this);
    return rects_;
}

QRectF Segmented::segmentRect(int index) const
{
    const auto& rects = this->rects();
    if (index < 0 || index >= static_cast<int>(rects.size())) return {};
    return rects[static_cast<std::size_t>(index)].translated(origin());
}

std::optional<QRectF> Segmented::thumbRect() const
{
    if (look_.selected < 0) return std::nullopt;
    const QRectF target = rects()[static_cast<std::size_t>(look_.selected)];
    const QRectF shown = thumbFrom_ ? lerp(*thumbFrom_, target, slide_->value()) : target;
    return shown.translated(origin());
}

QSize Segmented::sizeHint() const
{
    const QSizeF size = look_.size(rects());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

bool Segmented::event(QEvent* event)
{
    // Emptied before QWidget handles the event, so handlers called from there measure afresh.
    if (HeightMemo::remeasures(*event)) rects_.clear();
    return QWidget::event(event);
}

void Segmented::setBase(std::optional<DynamicColor> base)
{
    base_ = base;
    update();
}

void Segmented::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPointF topLeft = origin();
    if (base_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Studio::continuousRect(QRectF(topLeft, look_.size(rects())), SegmentedLook::trackRadius),
                         base_->resolve(Theme::appearanceOf(this)));
    }
    // thumbRect answers in widget coordinates, but the look takes its corner separately, so the
    // thumb is shifted back: with the corner at y = 6, a thumb at 8 is passed as 2.
    std::optional<QRectF> thumb = thumbRect();
    if (thumb) thumb = thumb->translated(-topLeft);
    look_.paint(painter, topLeft, Theme::appearanceOf(this), thumb, rects());
}

int Segmented::segmentAt(const QPointF& position) const
{
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (segmentRect(static_cast<int>(i)).contains(position)) return static_cast<int>(i);
    return -1;
}

void Segmented::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? segmentAt(event->position()) : -1;
}

void Segmented::mouseReleaseEvent(QMouseEvent* event)
{
    const int released = event->button() == Qt::LeftButton ? segmentAt(event->position()) : -1;
    // Taken and cleared before choose, so no press is pending while slots of selectionChanged run.
    const int pressed = pressed_;
    pressed_ = -1;
    if (released < 0 || released != pressed) return;
    choose(released);
}

void Segmented::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(options_.size());
    const int at = selectedIndex();
    // An empty switch must leave here, as Space takes a remainder by count.
    if (count == 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // Without a selection `at` is -1 and these keys land on the first option: max(0, -2),
    // min(count - 1, 0) and 0 % count. The arrows stop at the ends, while Space wraps: from the
    // last of three, 3 % 3 = 0.
    case Qt::Key_Left:
        choose(std::max(0, at - 1));
        return;
    case Qt::Key_Right:
        choose(std::min(count - 1, at + 1));
        return;
    case Qt::Key_Space:
        choose((at + 1) % count);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Segmented::choose(int index)
{
    const QVariant value = options_[static_cast<std::size_t>(index)].value;
    // Choosing the current option, as an arrow does at an end, neither restarts the slide nor
    // emits.
    if (value == selection_) return;
    // The selection is in place before the signal, so a slot that reads it gets the new value.
    setSelection(value, true);
    emit selectionChanged(value);
}

} // namespace talvix
