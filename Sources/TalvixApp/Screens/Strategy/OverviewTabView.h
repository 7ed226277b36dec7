#pragma once

#include <vector>

#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"

namespace talvix {

class Card;
class StudioButton;
class StyledText;

// The Overview tab: the finding, four question cards that each open their tab, and the topics to
// add first or the invitation to compare.
class OverviewTabView : public QWidget {
    Q_OBJECT
public:
    OverviewTabView(const overviewtab::Model& model, const StrategyStyle& style, StrategyActions actions,
                    QWidget* parent = nullptr);

    const std::vector<Card*>& cards() const { return cards_; }
    Card* addFirst() const { return addFirst_; }
    StudioButton* calloutButton() const { return calloutButton_; }
    QWidget* calloutIcon() const { return calloutIcon_; }
    StyledText* calloutText() const { return calloutText_; }

private:
    QWidget* callout(const overviewtab::Callout& callout);

    StrategyActions actions_;
    std::vector<Card*> cards_;
    Card* addFirst_ = nullptr;
    StudioButton* calloutButton_ = nullptr;
    QWidget* calloutIcon_ = nullptr;
    StyledText* calloutText_ = nullptr;
};

} // namespace talvix
