#pragma once

#include <vector>

#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"

class QComboBox;

namespace talvix {

class MonthChart;
class RowList;

// The Publishing tab: the headline with where dates come from, the pace figures, the months, the
// freshness figures, the topic rankings, the authors and what is new since the previous crawl.
class PublishingTabView : public QWidget {
    Q_OBJECT
public:
    PublishingTabView(const publishingtab::Model& model, const StrategyFilters& filters, const StrategyStyle& style,
                      StrategyActions actions, bool settled, QWidget* parent = nullptr);

    MonthChart* chart() const { return chart_; }
    QComboBox* sectionPicker() const { return picker_; }
    // The rows of each topic ranking card, in the order shown.
    const std::vector<RowList*>& rankingLists() const { return rankingLists_; }

private:
    QWidget* ranking(const publishingtab::Ranking& ranking);

    StrategyFilters filters_;
    StrategyActions actions_;
    MonthChart* chart_ = nullptr;
    QComboBox* picker_ = nullptr;
    std::vector<RowList*> rankingLists_;
};

} // namespace talvix
