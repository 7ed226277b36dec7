/*
 * Paints the badge in layers: tinted disc, gradient border, mascot and, while spinning, a small
 * arc on its own disc. An endlessly looping animation moves angle_ from 0 to 360 degrees every 900
 * ms and asks for a repaint at each step; setSpinning() starts and stops it.
 */
#include "TalvixApp/Screens/Updates/UpdateBadge.h"

#include "TalvixApp/Studio/Mascot.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace talvix {

namespace {
constexpr double side = 64;
constexpr double spinnerSide = 16;
} // namespace

UpdateBadge::UpdateBadge(QWidget* parent) : QWidget(parent)
{
    setFixedSize(static_cast<int>(side), static_cast<int>(side));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_ = new QVariantAnimation(this);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(900);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
}

void UpdateBadge::setSpinning(bool spinning)
{
    if (spinning == spinning_) return;
    spinning_ = spinning;
    // With reduced motion the animation never starts, but spinning_ is still set, so the arc is
    // drawn standing still.
    if (spinning && !Theme::instance().reduceMotion())
        turn_->start();
    else
        turn_->stop();
    update();
}

void UpdateBadge::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF ring(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Studio::red.soft.resolve(appearance));
    painter.drawEllipse(ring);

    QLinearGradient border(ring.topLeft(), ring.bottomLeft());
    border.setColorAt(0, Studio::red.accent.opacity(0.55).resolve(appearance));
    border.setColorAt(1, Studio::red.accent.opacity(0.06).resolve(appearance));
    painter.setPen(QPen(QBrush(border), 1));
    painter.setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on its path, so the half-point inset keeps the whole stroke
    // inside the widget.
    painter.drawEllipse(ring.adjusted(0.5, 0.5, -0.5, -0.5));

    Mascot::paint(painter, QRectF(8, 8, 48, 48), true);

    if (!spinning_) return;
    // Centred 24 points right of and below the badge's centre.
    const QRectF spinner(side / 2 + 24 - spinnerSide / 2, side / 2 + 24 - spinnerSide / 2, spinnerSide, spinnerSide);
    painter.setPen(Qt::NoPen);
    // The spinner's square runs from 48 to 64 both ways, ending at the badge's edge. Filling it
    // with the background colour keeps the ring from showing behind the arc.
    painter.setBrush(Studio::bg.resolve(appearance));
    painter.drawEllipse(spinner);
    QPen arc(Studio::ink2.resolve(appearance), 2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign makes it
    // turn clockwise: an angle_ of 90 gives a start of -1440, and the span of 4320 is 270 degrees.
    painter.drawArc(spinner.adjusted(2, 2, -2, -2), static_cast<int>(-angle_ * 16), 270 * 16);
}

} // namespace talvix
