#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/FunnelTab.h"

namespace talvix {

class FunnelChart;
class RowList;

// The Funnel tab: the headline, the funnel beside the stage rows and the two stages outside the
// funnel, the selected stage's pages with their rules, the dead ends and the rules note.
class FunnelTabView : public QWidget {
    Q_OBJECT
public:
    FunnelTabView(std::shared_ptr<const ContentStrategy> strategy, const funneltab::Model& model,
                  const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions, bool settled,
                  QWidget* parent = nullptr);

    FunnelChart* chart() const { return chart_; }
    RowList* stagePages() const { return stagePages_; }
    RowList* deadEnds() const { return deadEnds_; }
    const std::vector<QWidget*>& stageButtons() const { return stageButtons_; }

private:
    FunnelChart* chart_ = nullptr;
    RowList* stagePages_ = nullptr;
    RowList* deadEnds_ = nullptr;
    std::vector<QWidget*> stageButtons_;
};

} // namespace talvix
