/*
 * Turns slider positions into rates through a SpeedScale and announces each new rate once. Input
 * moves the slider, and landed snaps the position to a rate, stores it and emits. Changes made
 * through setTop and setRate block the signals, so they emit nothing and must set the stored rate
 * themselves.
 */
#include "TalvixApp/Screens/Common/RateSlider.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "TalvixApp/Studio/SliderLook.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

RateSlider::RateSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 0);
    connect(this, &QAbstractSlider::valueChanged, this, &RateSlider::landed);
    connect(this, &QAbstractSlider::actionTriggered, this, &RateSlider::stepped);
}

void RateSlider::setTop(int top)
{
    scale_ = SpeedScale(top);
    const QSignalBlocker quiet(this);
    setRange(0, scale_.span());
    // The trip through the new scale turns the old rate into one that scale offers.
    rate_ = scale_.rateAt(scale_.positionOf(rate_));
    setValue(scale_.positionOf(rate_));
}

void RateSlider::setRate(int rate)
{
    const QSignalBlocker quiet(this);
    rate_ = scale_.rateAt(scale_.positionOf(rate));
    setValue(scale_.positionOf(rate_));
}

void RateSlider::landed(int position)
{
    const int rate = scale_.rateAt(position);
    // Between two rates the thumb goes to the nearer one.
    if (scale_.positionOf(rate) != position) {
        // Setting the value calls landed again with an exact position, and that inner call stores
        // and emits the rate.
        setValue(scale_.positionOf(rate));
        return;
    }
    if (rate == rate_) return;
    rate_ = rate;
    emit rateChanged(rate_);
}

void RateSlider::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0 || !isEnabled()) {
        event->ignore();
        return;
    }
    // Goes through stepped, so one wheel event moves one rate however large its delta.
    triggerAction(delta > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}

QRect RateSlider::grooveRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

QRect RateSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void RateSlider::paintEvent(QPaintEvent*)
{
    // The style still places the handle, so a drag and a click find it where it is drawn.
    QPainter painter(this);
    SliderLook::paint(painter, QRectF(grooveRect()), QRectF(handleRect()), isEnabled(), hasFocus(),
                      Theme::appearanceOf(this));
}

void RateSlider::stepped(int action)
{
    // The positions between rates are uneven, so a key moves by a rate, not by a position.
    int by = 0;
    switch (action) {
    case SliderSingleStepAdd:
    case SliderPageStepAdd:
        by = 1;
        break;
    case SliderSingleStepSub:
    case SliderPageStepSub:
        by = -1;
        break;
    default:
        return;
    }
    // Qt applies the slider position after this signal, so setting it here replaces the step Qt
    // had worked out.
    setSliderPosition(scale_.positionOf(rate_ + by));
}

} // namespace talvix
