#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace talvix {

class CrawlModel;

// The site map beside the dashboard's issue list. The dashboard only sets its subtitle; the
// highlight of the selected issue's pages reaches the map through the model's issue selection
// and map scene.
struct OverviewMap {
    QWidget* widget = nullptr;
    std::function<void(const QString& subtitle)> setSubtitle;
};

// The one place that decides which widget shows the map on the dashboard.
OverviewMap makeOverviewMap(CrawlModel& model, QWidget* parent);

} // namespace talvix
