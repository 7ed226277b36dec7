#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Common/LeavingScreen.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"

namespace talvix {

class CheckDetail;
class CheckList;
class CrawlModel;
class StyledText;

// The checks that found something in the open crawl, by severity section and category, beside
// the selected check's detail. The list follows the model's groups live; choosing a check goes
// through the model, which reads its affected pages; the link findings read their offending links
// here, 200 at a time. The selected check's pages are lit on the map while its row is on show:
// leaving for a screen without that row puts them out, the selection staying.
class IssuesView : public QWidget, public LeavingScreen {
    Q_OBJECT
public:
    explicit IssuesView(CrawlModel& model, QWidget* parent = nullptr);
    ~IssuesView() override;
    void left() override;

    CheckList* list() const { return list_; }
    CheckDetail* detail() const { return detail_; }
    const LinkLoads& links() const { return links_; }
    QString subtitle() const;
    // Chooses a check as its row does.
    void choose(const std::string& type);
    void showMoreLinks();
    // The export sheet on the issues CSV, over the window.
    void showExport();

private:
    bool left_ = false;
    void changed(ModelField field);
    void refreshList();
    void refreshLinks();
    void loadLinks(const std::string& type, bool fresh);

    CrawlModel& model_;
    LinkLoads links_;
    ScreenLoad freshLinks_;
    ScreenLoad moreLinks_;
    std::optional<std::string> linkKey_;

    StyledText* subtitle_ = nullptr; // in the screen bar
    CheckList* list_ = nullptr;      // in the body
    CheckDetail* detail_ = nullptr;  // in the body
};

} // namespace talvix
