#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class PictureWell;
class PreviewImages;
class StudioButton;
class StyledText;

// The side panel of the pages browser at the basic level: the selected page's address, title,
// status, indexability and depth, its click path from the start page, six key figures, its
// issues and a button (Return) that opens it in the page inspector. A file shows what the Images
// screen tells of it, an image its picture from the shared cache too. The issues are read for
// each page; a late answer lands only while its page is still the one shown.
class QuickLook : public RoundedPanel {
    Q_OBJECT
public:
    QuickLook(CrawlModel& model, PreviewImages& pictures, QWidget* parent = nullptr);

    // None shows "Nothing selected" and reads nothing.
    void show(const std::optional<PageRow>& page);
    const std::optional<PageRow>& page() const { return page_; }
    const std::vector<SEOIssue>& issues() const { return issues_; }
    QString issuesHeading() const;
    std::vector<std::pair<QString, QString>> figures() const;
    StudioButton* inspectButton() const { return inspect_; }
    QWidget* routeSlot() const { return route_; }
    // Whether the picture of the image shown is in; false for a page or any other file.
    bool showsPicture() const;

    static constexpr int panelWidth = 312;

private:
    void rebuild();
    void load();
    void rebuildIssues();

    CrawlModel& model_;
    PreviewImages& pictures_;
    ScreenLoad load_;
    std::optional<PageRow> page_;
    std::vector<SEOIssue> issues_;

    QStackedLayout* states_ = nullptr;  // owned by the panel
    QWidget* empty_ = nullptr;          // in states_
    QScrollArea* scroll_ = nullptr;     // in states_
    QWidget* content_ = nullptr;        // in scroll_, rebuilt for each page
    QWidget* route_ = nullptr;          // in content_
    PictureWell* picture_ = nullptr;    // in content_, for an image
    StyledText* heading_ = nullptr;     // in content_
    QVBoxLayout* issueList_ = nullptr;  // in content_
    StudioButton* inspect_ = nullptr;   // in content_
};

} // namespace talvix
