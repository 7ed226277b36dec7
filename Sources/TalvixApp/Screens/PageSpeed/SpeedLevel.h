#pragma once

#include "TalvixCore/Analysis/Speed/SpeedMetric.h"

#include <QWidget>

namespace talvix {

class StyledText;

// A metric level as a mark and a word in the level's colour; a poor busy time or page-jump score
// reads "Poor", any other poor value "Slow". Only the word is read out.
class SpeedLevel : public QWidget {
    Q_OBJECT
public:
    SpeedLevel(SpeedMetricLevel level, bool busy, QWidget* parent = nullptr);

    QString word() const;

private:
    StyledText* word_ = nullptr; // child widget
};

} // namespace talvix
