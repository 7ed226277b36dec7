#pragma once

#include <memory>

#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

namespace talvix {

class Segmented;
class TopicExplorer;

// The Topics tab: what the open site writes about and, while comparing, the four-way view of the
// topics and questions one site covers and the other does not.
class TopicsTabView : public QWidget {
    Q_OBJECT
public:
    TopicsTabView(std::shared_ptr<const ContentStrategy> strategy, const topicstab::Model& model,
                  const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions,
                  QWidget* parent = nullptr);

    // The explorer, when the tab shows it.
    TopicExplorer* explorer() const { return explorer_; }
    Segmented* filter() const { return filter_; }

private:
    TopicExplorer* explorer_ = nullptr; // child widget
    Segmented* filter_ = nullptr;       // child widget
};

} // namespace talvix
