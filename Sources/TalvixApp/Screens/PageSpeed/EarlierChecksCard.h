#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <functional>
#include <vector>

namespace talvix {

class RowButton;

// "Earlier checks": the first 12 of the project's other saved checks, one row each with the
// score in its band's colour, the page's path, its main-content time, the device and the date.
// A click on a row asks `open` for that check.
class EarlierChecksCard : public Card {
    Q_OBJECT
public:
    EarlierChecksCard(const std::vector<const SpeedResult*>& others, std::function<void(const SpeedResult&)> open,
                      QWidget* parent = nullptr);

    const std::vector<RowButton*>& rows() const { return rows_; }

private:
    std::vector<RowButton*> rows_; // child widgets
    std::vector<SpeedResult> shown_;
};

} // namespace talvix
