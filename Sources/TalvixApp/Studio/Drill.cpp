/*
 * Turns a widget into a clickable area with a highlight that fades in on hover. The event filter
 * translates the widget's events into a hovered and a pressed state. Hovering runs an animation
 * whose current value paint() uses as opacity, and pressing dims both the highlight and the
 * widget. A click is a left press followed by a release inside the widget.
 */
#include "TalvixApp/Studio/Drill.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

Drill* Drill::attach(QWidget* area, double padding)
{
    return new Drill(area, padding);
}

Drill::Drill(QWidget* area, double padding) : Overhang(area), padding_(padding), fade_(new QVariantAnimation(this))
{
    fade_->setDuration(120);
    fade_->setEasingCurve(QEasingCurve::OutQuad);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight_ = value.toDouble();
        refresh();
    });
    // Asks Qt to send the widget the hover events that the filter handles.
    area->setAttribute(Qt::WA_Hover);
    updateCursor();
}

QRectF Drill::highlightRect(const QRectF& target) const
{
    return target.adjusted(-padding_, -padding_, padding_, padding_);
}

// The same padding as in highlightRect(), so the margins hold the whole highlight.
QMarginsF Drill::margins() const
{
    return {padding_, padding_, padding_, padding_};
}

void Drill::paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const
{
    if (highlight_ <= 0) return;
    // The two factors multiply: pressed halfway through the fade gives 0.5 * 0.7 = 0.35.
    painter.setOpacity(highlight_ * (pressed_ ? 0.7 : 1.0));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = highlightRect(targetRect);
    painter.fillPath(Studio::continuousRect(area, 8), Studio::redSurface.selection.resolve(appearance));
    constexpr double iconSize = 11;
    constexpr double inset = 5;
    Icon::paint(painter, Icon::Name::forward,
                QRectF(area.right() - inset - iconSize, area.top() + inset, iconSize, iconSize),
                Studio::ink3.resolve(appearance));
}

void Drill::setHovered(bool hovered)
{
    // One crossing can bring both an enter and a hover-enter event; the second must not restart
    // the fade.
    if (hovered == hovered_) return;
    hovered_ = hovered;
    fade_->stop();
    // Starting from the current value avoids a jump: leaving at 0.4 fades from 0.4 down to 0.
    fade_->setStartValue(highlight_);
    fade_->setEndValue(hovered ? 1.0 : 0.0);
    fade_->start();
}

void Drill::setPressed(bool pressed)
{
    if (pressed == pressed_) return;
    pressed_ = pressed;
    QWidget* area = target();
    // Setting an effect deletes the one in place, so a widget that already has one keeps it and is
    // not dimmed. The release removes only the effect set here.
    if (pressed && !area->graphicsEffect()) {
        dimming_ = new QGraphicsOpacityEffect;
        dimming_->setOpacity(0.7);
        area->setGraphicsEffect(dimming_); // the area owns it from here
    } else if (!pressed && dimming_ && area->graphicsEffect() == dimming_) {
        area->setGraphicsEffect(nullptr); // deletes it
        dimming_ = nullptr;
    }
    refresh();
}

void Drill::updateCursor()
{
    QWidget* area = target();
    if (area->isEnabled())
        area->setCursor(Qt::PointingHandCursor);
    else
        area->unsetCursor();
}

bool Drill::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* area = target();
    if (watched == area) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
            if (area->isEnabled()) setHovered(true);
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            setHovered(false);
            break;
        case QEvent::EnabledChange:
            updateCursor();
            if (!area->isEnabled()) {
                setHovered(false);
                // A widget disabled in mid-press forgets the press, so the later release emits no
                // click.
                setPressed(false);
            }
            break;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && area->isEnabled()) {
                setPressed(true);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !pressed_) break;
            // Reset before the signal, so that slots run with the pressed look already gone.
            // Releasing outside the widget resets it too, but emits nothing.
            setPressed(false);
            if (area->rect().contains(mouse->position().toPoint())) emit clicked();
            return true;
        }
        default:
            break;
        }
    }
    return Overhang::eventFilter(watched, event);
}

} // namespace talvix
