/*
 * Turns timer ticks into a rotating arc: each tick advances the angle and asks for a repaint, and
 * paintEvent passes the angle to the static paint, which keeps no state. Showing starts the timer
 * and hiding stops it, so a hidden spinner does no work.
 */
#include "TalvixApp/Screens/Common/Spinner.h"

#include <QVBoxLayout>

#include <cmath>

#include <QPainter>
#include <QTimer>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {
constexpr int stepMs = 16;
constexpr double stroke = 2.5;
} // namespace

QWidget* Spinner::centred(QWidget* parent, double side)
{
    auto* pane = new QWidget(parent);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(new Spinner(side, pane), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return pane;
}

Spinner::Spinner(double side, QWidget* parent) : QWidget(parent), side_(side), timer_(new QTimer(this))
{
    timer_->setInterval(stepMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Steps of 6 degrees every 16 ms make a turn in 60 ticks, about 0.96 s; 354 wraps to 0.
        turn_ = (turn_ + 6) % 360;
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Loading"));
}

QSize Spinner::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(side_));
    return {side, side};
}

void Spinner::paint(QPainter& painter, const QRectF& square, int turn, Appearance appearance)
{
    // Half the 2.5 pen falls outside its path, so each side moves in by 1.25 + 0.25 = 1.5: a
    // square of 20 holds a ring 17 across.
    const QRectF ring = square.adjusted(stroke / 2 + 0.25, stroke / 2 + 0.25, -stroke / 2 - 0.25, -stroke / 2 - 0.25);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Studio::track.resolve(appearance), stroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Studio::ink2.resolve(appearance), stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus turns the
    // 100-degree arc clockwise.
    painter.drawArc(ring, -turn * 16, 100 * 16);
    painter.restore();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double side = std::min(width(), height());
    paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), turn_, Theme::appearanceOf(this));
}

void Spinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_->start();
}

void Spinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_->stop();
}

} // namespace talvix
