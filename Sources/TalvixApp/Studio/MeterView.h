#pragma once

#include <QWidget>

#include "TalvixApp/Studio/Meter.h"

namespace talvix {

class SpringAnimation;

// A meter as a widget. When first shown its bar grows from the minimum to the fraction along a
// 0.7 s spring; later changes of the fraction move it along the standard 0.28 s spring; with
// Reduce Motion on at that moment it jumps. The caller sets the height (and usually the width).
class MeterView : public QWidget {
    Q_OBJECT
public:
    explicit MeterView(Meter meter = {}, QWidget* parent = nullptr);

    const Meter& meter() const { return meter_; }
    void setMeter(Meter meter);
    // The fraction drawn right now.
    double shownFraction() const;

    QSize sizeHint() const override { return {60, 6}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Meter meter_;
    bool appeared_ = false;
    SpringAnimation* shown_ = nullptr; // child object
};

} // namespace talvix
