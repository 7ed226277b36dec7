#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixCore/Insights/LinkInsights/ContentClusters.h"

class QStackedLayout;

namespace talvix {

class CrawlModel;
class Segmented;
class StudioButton;
class StyledText;

// The "Duplicates & links" screen: the open crawl's groups of pages that share content, filtered
// by kind, and its weakly linked pages with the pages that could link to them, exported as CSV.
// Loads both lists once per open crawl; an answer for a crawl no longer open is dropped.
class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(CrawlModel& model, QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const std::vector<DuplicateCluster>& clusters() const { return clusters_; }
    const std::vector<LinkSuggestion>& suggestions() const { return suggestions_; }
    const std::optional<DuplicateCluster::Kind>& kind() const { return kind_; }
    void setKind(std::optional<DuplicateCluster::Kind> kind);
    QString subtitle() const;
    StudioButton* exportButton() const { return export_; }
    CardCanvas* canvas() const { return canvas_; }
    // The clusters of the chosen kind, in query order.
    std::vector<const DuplicateCluster*> filtered() const;
    void exportSuggestions();

    // One duplicate group's card, drawn from a copy of `shown`; a click on a page row calls `open`
    // with its address.
    static CardCanvas::Block clusterCard(const DuplicateCluster& shown, std::function<void(const std::string&)> open);

private:
    void changed(ModelField field);
    void load();
    void rebuild();
    void refreshBar();

    CrawlModel& model_;
    ScreenLoad duplicatesLoad_;
    ScreenLoad suggestionsLoad_;
    std::optional<DuplicateCluster::Kind> kind_;
    std::vector<DuplicateCluster> clusters_;
    std::vector<LinkSuggestion> suggestions_;
    bool loaded_ = false;

    StyledText* subtitle_ = nullptr;   // in the screen bar
    StudioButton* export_ = nullptr;   // in the screen bar
    Segmented* tabs_ = nullptr;        // in the screen bar
    QStackedLayout* states_ = nullptr; // owned by the widget
    CardCanvas* canvas_ = nullptr;     // in the scroll area
};

} // namespace talvix
