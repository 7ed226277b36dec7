#pragma once

#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"

namespace talvix {

class StyledText;

// The newest scan against the one before it: five figures side by side, each with its change
// line coloured by whether the move is good or bad.
class HistorySummary : public Card {
    Q_OBJECT
public:
    explicit HistorySummary(const std::vector<HistoryFigures::Figure>& figures, QWidget* parent = nullptr);

    // The change lines, left to right.
    const std::vector<StyledText*>& changes() const { return changes_; }

private:
    std::vector<StyledText*> changes_; // child widgets
};

} // namespace talvix
