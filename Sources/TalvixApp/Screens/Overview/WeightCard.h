#pragma once

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/Overview/WeightFigures.h"

namespace talvix {

// The median page's weight and requests, how long it would take to download on three mobile
// networks, and the compression and text-share rows. Display only.
class WeightCard : public Card {
    Q_OBJECT
public:
    explicit WeightCard(QWidget* parent = nullptr);

    void setReport(const CrawlReport& report);
    const WeightFigures& figures() const { return figures_; }

private:
    WeightFigures figures_;
    QWidget* body_ = nullptr; // child widget, rebuilt with the figures
};

} // namespace talvix
