#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Screens/Pages/PageRow.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class PictureWell;
class PreviewImages;
class StudioButton;
class StyledText;
class UsingPagesList;

// The side panel of the pages browser at the basic level: the selected page's address, title,
// status, indexability and depth, its click path from the start page, six key figures, its
// issues and a button (Return) that opens it in the page inspector. A file shows what the Images
// screen tells of it and the pages that reference it, as its row counts them ("Referenced by":
// any kind of reference, where the Images screen's "Used on" counts the pages that show an
// image), an image its picture from the shared cache too.
// The issues (and a file's pages, which its "Referenced by" then counts) are read for each page, and
// again whenever the table's rows are; a late answer lands only while its page is still the one
// shown.
class QuickLook : public RoundedPanel {
    Q_OBJECT
public:
    QuickLook(CrawlModel& model, PreviewImages& pictures, QWidget* parent = nullptr);

    // None shows "Nothing selected" and reads nothing.
    void show(const std::optional<PageRow>& page);
    // The table read its rows again: what the panel read of the page shown is read again too.
    void readAgain();
    const std::optional<PageRow>& page() const { return page_; }
    const std::vector<SEOIssue>& issues() const { return issues_; }
    // A file's pages as listed, and the count of the rest; empty for a page.
    std::vector<QString> usingPages() const;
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
    void rebuildFigures();
    void rebuildIssues();
    void rebuildUsers();

    CrawlModel& model_;
    PreviewImages& pictures_;
    ScreenLoad load_;
    std::optional<PageRow> page_;
    std::vector<SEOIssue> issues_;
    std::optional<CrawlStore::ReferringPages> users_;

    QStackedLayout* states_ = nullptr;  // owned by the panel
    QWidget* empty_ = nullptr;          // in states_
    QScrollArea* scroll_ = nullptr;     // in states_
    QWidget* content_ = nullptr;        // in scroll_, rebuilt for each page
    QWidget* route_ = nullptr;          // in content_
    PictureWell* picture_ = nullptr;    // in content_, for an image
    QVBoxLayout* figureList_ = nullptr; // in content_
    StyledText* heading_ = nullptr;     // in content_
    QVBoxLayout* issueList_ = nullptr;  // in content_
    UsingPagesList* userList_ = nullptr; // in content_, for a file
    StudioButton* inspect_ = nullptr;   // in content_
};

} // namespace talvix
