#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

namespace talvix {

class CrawlModel;
class Segmented;
class Spinner;
class StyledText;
class Surface;

// The toolkit: the open crawl's indexable pages turned into files and checks for the site owner,
// in four panes (the llms.txt maker, the XML sitemap maker, the robots.txt tester and the redirect
// map). The pages are read once each time the screen is shown, and again when another crawl is
// opened; until they arrive a spinner shows. The pane follows the model's toolkit tab and starts
// afresh whenever it is chosen.
class ToolkitView : public QWidget {
    Q_OBJECT
public:
    explicit ToolkitView(CrawlModel& model, QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const std::vector<IndexablePage>& pages() const { return *pages_; }
    QString countText() const;
    Segmented* tabs() const { return tabs_; }
    // The pane shown, none while loading.
    QWidget* pane() const { return pane_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed(ModelField field);
    void load();
    void showPane();

    CrawlModel& model_;
    std::shared_ptr<const std::vector<IndexablePage>> pages_ = std::make_shared<const std::vector<IndexablePage>>();
    bool loaded_ = false;
    // The crawl whose pages were asked for last ("" for none).
    std::optional<std::string> requested_;

    StyledText* count_ = nullptr; // in the header
    Segmented* tabs_ = nullptr;   // in the header
    Surface* content_ = nullptr;  // child widget
    QWidget* loading_ = nullptr;  // in content_
    Spinner* spinner_ = nullptr;  // in loading_
    QWidget* pane_ = nullptr;     // in content_
};

} // namespace talvix
