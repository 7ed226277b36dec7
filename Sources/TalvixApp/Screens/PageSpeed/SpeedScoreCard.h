#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <locale>
#include <vector>

namespace talvix {

class MetricRow;
class SpeedDial;

// A result's score: the dial with the verdict and caption under it, beside the five metric rows.
class SpeedScoreCard : public Card {
    Q_OBJECT
public:
    SpeedScoreCard(const SpeedResult& result, const std::locale& locale, QWidget* parent = nullptr);

    SpeedDial* dial() const { return dial_; }
    QString verdictText() const { return verdict_; }
    const std::vector<MetricRow*>& rows() const { return rows_; }

private:
    SpeedDial* dial_ = nullptr; // child widget
    QString verdict_;
    std::vector<MetricRow*> rows_; // child widgets
};

} // namespace talvix
