/*
 * Holds an integer that moves by a fixed step when the user clicks a half of the control or
 * presses a key. Both inputs go through stepBy, which checks the bound, clamps, repaints and then
 * emits. setValue bypasses that path, so it can show a value outside the bounds and stays silent.
 */
#include "TalvixApp/Screens/Common/Stepper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

// The bounds must come in order, since std::clamp in stepBy requires it. A step of zero or less
// becomes 1, so a step cannot stand still or run backwards.
Stepper::Stepper(int minimum, int maximum, int step, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), step_(std::max(1, step)), value_(minimum)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void Stepper::setValue(int value)
{
    if (value == value_) return;
    value_ = value;
    update();
}

bool Stepper::canStep(int direction) const
{
    // Compares with one bound only: a value of 120 in 0 to 100 can go down but not up. A direction
    // of 0 counts as up.
    return direction < 0 ? value_ > minimum_ : value_ < maximum_;
}

void Stepper::stepBy(int direction)
{
    if (!canStep(direction)) return;
    // Clamping shortens the last step and brings stray values back: with bounds 0 to 100 and step
    // 5, 98 goes up to 100, and 120 goes down to 100.
    const int next = std::clamp(value_ + (direction < 0 ? -step_ : step_), minimum_, maximum_);
    value_ = next;
    update();
    // Emitted after the value is stored, so a slot that calls value() reads the new number.
    emit valueChanged(value_);
}

// Qt's default double-click handler calls this one, so the second press of a fast pair steps as
// well.
void Stepper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    stepBy(event->position().x() < width() / 2.0 ? -1 : 1);
}

void Stepper::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right || event->key() == Qt::Key_Plus) {
        stepBy(1);
    } else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left || event->key() == Qt::Key_Minus) {
        stepBy(-1);
    } else {
        // The base class ignores keys it does not use, which lets the parent widget handle them.
        QWidget::keyPressEvent(event);
    }
}

void Stepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    // A stroke is centred on its path, so without the inset half of the border would fall outside
    // the widget.
    const QRectF box = Studio::insetForStroke(QRectF(rect()), 1);
    const double radius = 6;
    painter.fillPath(Studio::continuousRect(box, radius), Studio::redSurface.raise.resolve(appearance));
    painter.setPen(QPen((hasFocus() ? Studio::red.accent : Studio::line2).resolve(appearance), 1));
    painter.drawPath(Studio::continuousRect(box, radius));
    painter.drawLine(QPointF(width() / 2.0, 4), QPointF(width() / 2.0, height() - 4));
    const double iconSize = 11;
    const auto glyph = [&](Icon::Name name, double centreX, bool enabled) {
        QColor color = Studio::ink.resolve(appearance);
        if (!enabled) color.setAlphaF(0.3f);
        Icon::paint(painter, name, QRectF(centreX - iconSize / 2, (height() - iconSize) / 2, iconSize, iconSize),
                    color);
    };
    // The same check that guards stepBy picks the faint look. At width 48 the icons are centred on
    // 12 and 36.
    glyph(Icon::Name::minus, width() * 0.25, canStep(-1));
    glyph(Icon::Name::plus, width() * 0.75, canStep(1));
}

} // namespace talvix
