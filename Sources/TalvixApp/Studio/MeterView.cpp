/*
 * Animates a Meter: meter_ holds the target, while the spring holds the fraction being drawn and
 * requests a repaint whenever it changes. The bar grows from 0 when first shown, and later changes
 * move it from there.
 */
#include "TalvixApp/Studio/MeterView.h"

#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// A fraction that is no number animates to (and draws as) zero.
double targetOf(const Meter& meter)
{
    return std::isnan(meter.fraction) ? 0 : meter.fraction;
}

} // namespace

MeterView::MeterView(Meter meter, QWidget* parent)
    : QWidget(parent), meter_(std::move(meter)), shown_(new SpringAnimation(0, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(shown_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void MeterView::setMeter(Meter meter)
{
    // Compared before meter_ is replaced. Going through targetOf matters, since NaN differs even
    // from itself.
    const bool moved = targetOf(meter) != targetOf(meter_);
    meter_ = std::move(meter);
    // Before the first show the meter is only stored; showEvent then animates to the latest one.
    if (appeared_ && moved) shown_->animateTo(targetOf(meter_), Motion::standard);
    update();
}

double MeterView::shownFraction() const
{
    return shown_->value();
}

void MeterView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing again does not replay the growth.
    if (appeared_) return;
    appeared_ = true;
    shown_->animateTo(targetOf(meter_), Motion::meterAppear);
}

void MeterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    meter_.paint(painter, QRectF(rect()), Theme::appearanceOf(this), shown_->value());
}

} // namespace talvix
