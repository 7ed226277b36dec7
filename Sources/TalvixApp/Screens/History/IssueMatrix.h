#pragma once

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"

namespace talvix {

// "Issues by scan": the critical and warning finding types against the newest scans, each cell
// tinted by its count against the row's largest, with the change across the shown scans.
class IssueMatrix : public Card {
    Q_OBJECT
public:
    explicit IssueMatrix(HistoryFigures::Matrix matrix, QWidget* parent = nullptr);

    const HistoryFigures::Matrix& matrix() const { return matrix_; }

private:
    HistoryFigures::Matrix matrix_;
};

} // namespace talvix
