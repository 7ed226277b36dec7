#pragma once

#include <QSlider>

#include "TalvixCore/Screens/Settings/SpeedScale.h"

namespace talvix {

// The slider of a crawl's request rate, on the scale every such slider shares, so a rate sits at
// the same place in the settings and on the live card. It stops at whole rates only: a drag or a
// click lands on the nearest one and a key moves to the next one. It is drawn in the design
// system's look (`SliderLook`), where the platform's own handle would vanish into a dark card.
class RateSlider : public QSlider {
    Q_OBJECT
public:
    explicit RateSlider(QWidget* parent = nullptr);

    // The rates 1…`top`; the rate shown is kept where it can be.
    void setTop(int top);
    int top() const { return scale_.top(); }
    // Moves the thumb to `rate` without a signal.
    void setRate(int rate);
    int rate() const { return rate_; }
    // The slider position of `rate`, as `value()` reads.
    int positionOf(int rate) const { return scale_.positionOf(rate); }

    // Where the style places the track and the handle, as drawn.
    QRect grooveRect() const;
    QRect handleRect() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

signals:
    // The rate the thumb is on, each time it lands on another one.
    void rateChanged(int rate);

private:
    void landed(int position);
    void stepped(int action);

    SpeedScale scale_{1};
    int rate_ = 1;
};

} // namespace talvix
