#pragma once

#include <QWidget>

namespace talvix {

// A speed score from 0 to 100 as a ring that fills clockwise from 12 o'clock, in the colour of
// the score's band over the track, with the number in the middle. Inset 5 points on every side;
// the 9-point strokes are centred on the largest circle that fits.
class SpeedDial : public QWidget {
    Q_OBJECT
public:
    explicit SpeedDial(int score, QWidget* parent = nullptr);

    int score() const { return score_; }
    QSize sizeHint() const override { return {124, 124}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int score_;
};

} // namespace talvix
