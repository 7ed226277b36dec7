#pragma once

#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/CompareFigures.h"

namespace talvix {

class StyledText;

// The five headline figures of the two crawls: before, an arrow, after, and the change.
class CompareSummary : public Card {
    Q_OBJECT
public:
    explicit CompareSummary(const std::vector<CompareFigures::Delta>& cells, QWidget* parent = nullptr);

    const std::vector<StyledText*>& changes() const { return changes_; }

private:
    std::vector<StyledText*> changes_; // child widgets
};

// A count of findings that came or went, with what it counts.
class FindingsCard : public Card {
    Q_OBJECT
public:
    explicit FindingsCard(const CompareFigures::Findings& findings, QWidget* parent = nullptr);

    StyledText* count() const { return count_; }

private:
    StyledText* count_ = nullptr; // child widget
};

} // namespace talvix
