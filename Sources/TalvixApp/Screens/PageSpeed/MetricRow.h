#pragma once

#include "TalvixCore/Analysis/Speed/SpeedMetric.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <QWidget>

#include <locale>

namespace talvix {

class SpeedLevel;
class StyledText;

// One metric of a result: its title and what it measures with the good limit on the left, the
// value and its level on the right, a hairline below (but below page jumps, the last).
class MetricRow : public QWidget {
    Q_OBJECT
public:
    MetricRow(SpeedMetric metric, const SpeedResult& result, const std::locale& locale, QWidget* parent = nullptr);

    QString valueText() const;
    QString noteText() const;
    QString levelWord() const;
    bool ruled() const { return ruled_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ruled_ = true;
    StyledText* note_ = nullptr;  // child widget
    StyledText* value_ = nullptr; // child widget
    SpeedLevel* level_ = nullptr; // child widget
};

} // namespace talvix
