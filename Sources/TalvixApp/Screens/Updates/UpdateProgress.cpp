/*
 * Paints a progress bar with an optional caption below it. setFraction() chooses between two
 * animations: a looping sweep while there is no fraction, and a short ease from the drawn width to
 * the new one. The animations only store a number and ask for a repaint; paintEvent() turns it
 * into shapes. The fill is animated as a width rather than a fraction, so painting derives it
 * again from the fraction whenever that animation is not running.
 */
#include "TalvixApp/Screens/Updates/UpdateProgress.h"

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TabularText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Updates/UpdateTexts.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace talvix {

namespace {
constexpr double barHeight = 6;
constexpr double gap = 8;
constexpr double captionSize = 11.5;

} // namespace

UpdateProgress::UpdateProgress(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fill_ = new QVariantAnimation(this);
    fill_->setDuration(200);
    fill_->setEasingCurve(QEasingCurve::OutCubic);
    connect(fill_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shownFill_ = value.toDouble();
        update();
    });
    sweepAnimation_ = new QVariantAnimation(this);
    sweepAnimation_->setStartValue(0.0);
    sweepAnimation_->setEndValue(1.0);
    sweepAnimation_->setDuration(1400);
    // Loops until setFraction() gets a fraction and stops it.
    sweepAnimation_->setLoopCount(-1);
    connect(sweepAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        sweep_ = value.toDouble();
        update();
    });
    setFraction(std::nullopt);
}

void UpdateProgress::setFraction(std::optional<double> fraction)
{
    // Read before the member changes: the first fraction after a sweep goes straight to its place
    // instead of growing from an older width.
    const bool wasIndeterminate = !fraction_;
    fraction_ = fraction;
    if (!fraction) {
        if (!Theme::instance().reduceMotion()) sweepAnimation_->start();
        // The resting place under reduced motion: at a width of 200, paintEvent() puts the left
        // edge at -60 + 260 * 0.3 = 18. A running sweep overwrites it.
        sweep_ = 0.3;
        update();
        return;
    }
    sweepAnimation_->stop();
    const double target = UpdateTexts::fillWidth(width(), *fraction);
    if (wasIndeterminate || shownFill_ < 0 || Theme::instance().reduceMotion()) {
        fill_->stop();
        shownFill_ = target;
        update();
        return;
    }
    animateTo(target);
}

void UpdateProgress::animateTo(double target)
{
    // Starts again from the width drawn now, so a fraction that arrives halfway through an
    // animation causes no jump.
    fill_->stop();
    fill_->setStartValue(shownFill_);
    fill_->setEndValue(target);
    fill_->start();
}

void UpdateProgress::setCaption(std::optional<QString> caption)
{
    // The size hint depends on whether there is a caption, not on its text.
    const bool sized = caption_.has_value() != caption.has_value();
    caption_ = std::move(caption);
    if (sized) updateGeometry();
    update();
}

// Derived from the fraction, so during an animation this is already the end width.
double UpdateProgress::fillWidth() const
{
    return fraction_ ? UpdateTexts::fillWidth(width(), *fraction_) : 0;
}

QSize UpdateProgress::sizeHint() const
{
    double height = barHeight;
    // Rounded up, because the cast to int below would cut off part of the text's height.
    if (caption_) height += gap + std::ceil(QFontMetricsF(Studio::font(captionSize), this).height());
    return {200, static_cast<int>(height)};
}

void UpdateProgress::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, width(), barHeight);
    painter.fillPath(Studio::capsule(track), Studio::track.resolve(appearance));
    if (fraction_) {
        // A layout change since the last fraction (the first show) moves the fill at once.
        const double target = UpdateTexts::fillWidth(width(), *fraction_);
        if (fill_->state() != QAbstractAnimation::Running) shownFill_ = target;
        const QRectF fill(0, 0, std::min<double>(shownFill_, width()), barHeight);
        painter.fillPath(Studio::capsule(fill), Studio::accentFill.resolve(appearance, fill));
    } else {
        const double segment = width() * 0.3;
        // At a width of 200 the left edge runs from -60 to 200: the segment is outside the track
        // at both ends, which hides the jump when the loop starts over.
        const double left = -segment + (width() + segment) * sweep_;
        const QRectF fill = QRectF(left, 0, segment, barHeight).intersected(track);
        if (!fill.isEmpty()) painter.fillPath(Studio::capsule(fill), Studio::accentFill.resolve(appearance, fill));
    }
    if (!caption_) return;
    const TabularText text{Studio::font(captionSize), this, true};
    painter.setPen(Studio::ink3.resolve(appearance));
    const QFontMetricsF metrics(text.font, this);
    text.paint(painter, QPointF(0, barHeight + gap + metrics.ascent()), *caption_);
}

} // namespace talvix
