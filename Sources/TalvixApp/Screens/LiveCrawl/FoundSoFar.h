#pragma once

#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"

namespace talvix {

class StyledText;

// The largest issue groups found so far, critical ones first; notices are left out.
class FoundSoFar : public Card {
    Q_OBJECT
public:
    static constexpr std::size_t shownRows = 4;

    explicit FoundSoFar(QWidget* parent = nullptr);

    // `groups` in the store's order (severity, then count, then type).
    void setData(const std::vector<IssueGroup>& groups);
    static std::vector<IssueGroup> rows(const std::vector<IssueGroup>& groups);
    const std::vector<IssueGroup>& shown() const { return shown_; }
    bool showsEmptyNote() const;

private:
    std::vector<IssueGroup> shown_;
    bool built_ = false;
    QWidget* list_ = nullptr;     // child widget
    StyledText* empty_ = nullptr; // child widget
};

} // namespace talvix
