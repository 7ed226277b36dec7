/*
 * Paints an 18 by 18 mark for one of three states and animates the current one. The timer only
 * asks for repaints; paintEvent takes the arc's angle from the clock, so a late frame makes the
 * turn jerk but not slow down. updateTimer decides from the state and the Reduce Motion setting
 * together, so it has to run after a change to either.
 */
#include "TalvixApp/Screens/LiveCrawl/StepMark.h"

#include <cmath>

#include <QDateTime>
#include <QPainter>
#include <QTimer>

#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {
namespace {

constexpr double turn = 1.1;

} // namespace

StepMark::StepMark(State state, QWidget* parent) : QWidget(parent), state_(state)
{
    setFixedSize(18, 18);
    frames_ = new QTimer(this);
    frames_->setInterval(16);
    connect(frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&Theme::instance(), &Theme::reduceMotionChanged, this, [this] { updateTimer(); });
    updateTimer();
}

void StepMark::setState(State state)
{
    if (state == state_) return;
    state_ = state;
    updateTimer();
    update();
}

double StepMark::rotation(double seconds)
{
    // The remainder within one turn becomes a clockwise angle from three o'clock. At 0 seconds it
    // is -90, the top; at 0.275, a quarter turn, 0.25 * 360 - 90 gives 0, three o'clock.
    return std::fmod(seconds, turn) / turn * 360 - 90;
}

bool StepMark::spinning() const
{
    return frames_->isActive();
}

void StepMark::updateTimer()
{
    if (state_ == State::current && !Theme::instance().reduceMotion())
        frames_->start();
    else
        frames_->stop();
}

void StepMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    // A pen 2 wide reaches 1 to each side of its path, so this inset keeps the ring's outer edge
    // within the widget.
    const QRectF ring = frame.adjusted(1, 1, -1, -1);
    switch (state_) {
    case State::done:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::ok.opacity(0.18).resolve(appearance));
        painter.drawEllipse(frame);
        Icon::paint(painter, Icon::Name::tick, QRectF(3, 3, 12, 12), Studio::ok.resolve(appearance));
        break;
    case State::current: {
        painter.setPen(QPen(Studio::red.accent.opacity(0.2).resolve(appearance), 2));
        painter.drawEllipse(ring);
        const double now = Date::now().referenceSeconds();
        const double degrees = Theme::instance().reduceMotion() ? -90 : rotation(now);
        QPen arc(Studio::red.accent.resolve(appearance), 2);
        arc.setCapStyle(Qt::RoundCap);
        // Both angles are negated because rotation() counts clockwise. At -90 degrees the arc
        // starts at 1440 sixteenths, twelve o'clock, and its span of -1728 runs 108 degrees
        // clockwise, three tenths of the circle.
        painter.setPen(arc);
        // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
        painter.drawArc(ring, static_cast<int>(-degrees * 16), static_cast<int>(-0.3 * 360 * 16));
        break;
    }
    case State::waiting:
        painter.setPen(QPen(Studio::line.resolve(appearance), 1.5));
        painter.drawEllipse(ring);
        break;
    }
}

} // namespace talvix
