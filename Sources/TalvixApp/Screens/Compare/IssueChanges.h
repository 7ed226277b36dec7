#pragma once

#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/CompareFigures.h"

namespace talvix {

// "Issues": the pages of every finding type before and after, with the change.
class IssueChanges : public Card {
    Q_OBJECT
public:
    explicit IssueChanges(std::vector<CompareFigures::IssueRow> rows, QWidget* parent = nullptr);

    const std::vector<CompareFigures::IssueRow>& rows() const { return rows_; }

private:
    std::vector<CompareFigures::IssueRow> rows_;
};

} // namespace talvix
