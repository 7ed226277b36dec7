#pragma once

#include "TalvixCore/Analysis/Speed/SpeedMetric.h"

#include <QWidget>

namespace talvix {

// A metric level by shape as well as colour: a circle for good, a rounded square for fair, a
// triangle for poor (one point larger), centred in a 10-point-wide column so that marks line up.
// A screen reader hears "Important" or "Worth fixing".
class LevelMark : public QWidget {
    Q_OBJECT
public:
    explicit LevelMark(SpeedMetricLevel level, QWidget* parent = nullptr);

    SpeedMetricLevel level() const { return level_; }
    // The mark's own square: 8 points, 9 for poor.
    double markSize() const { return level_ == SpeedMetricLevel::poor ? 9 : 8; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpeedMetricLevel level_;
};

} // namespace talvix
