#pragma once

#include <QObject>

class QAbstractButton;

namespace talvix {

class SpringAnimation;

// The press effect of a button: its label shrinks to 98 % about its centre while pressed and
// springs back on release (at once with Reduce Motion on). The button asks `scale()` when it
// paints; the effect repaints it as the scale moves.
class PressScale : public QObject {
    Q_OBJECT
public:
    explicit PressScale(QAbstractButton* button);

    double scale() const;
    static constexpr double pressedScale = 0.98;

private:
    void follow(bool pressed);

    QAbstractButton* button_;
    SpringAnimation* spring_ = nullptr; // child object
};

} // namespace talvix
