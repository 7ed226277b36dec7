#pragma once

#include <QAbstractAnimation>

#include "TalvixCore/Foundation/Design/Spring.h"

namespace talvix {

// The design system's springs, by what they move.
namespace Motion {
inline constexpr Spring standard{0.28, 1, 0}; // screens, selections, segmented thumbs, meter changes
inline constexpr Spring small{0.18, 1, 0};    // opening a project, press effects, overlays
inline constexpr Spring meterAppear{0.7, 1, 0};
inline constexpr Spring rolling{0.35, 0.85, 0};
} // namespace Motion

// One number moving along a spring on Qt's animation clock. Retargeting mid-flight keeps the
// current velocity. With Reduce Motion on at the moment of a change, the value lands at once.
class SpringAnimation : public QAbstractAnimation {
    Q_OBJECT
public:
    explicit SpringAnimation(double value = 0, QObject* parent = nullptr);

    double value() const { return value_; }
    double target() const { return to_; }

    void animateTo(double target, Spring spring);
    void jumpTo(double value);

    int duration() const override { return -1; }

signals:
    void valueChanged(double value);

protected:
    void updateCurrentTime(int milliseconds) override;

private:
    void set(double value);

    Spring spring_;
    double from_ = 0;
    double to_ = 0;
    double velocity_ = 0;
    double startVelocity_ = 0;
    double value_ = 0;
};

} // namespace talvix
