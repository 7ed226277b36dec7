#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Screens/Common/LeavingScreen.h"
#include "TalvixCore/Screens/Map/MapSections.h"

class QVBoxLayout;

namespace talvix {

class Card;
class CrawlModel;
class FilterChip;
class MapCard;
class SearchField;
class Segmented;
class StudioButton;
class StyledText;

// The site map given the whole window: the map card with a search that highlights matching
// pages, the site's sections (click one to isolate it), the page last clicked on the map with
// its click path and figures, a second mode for the link-authority flow, and the map as a PNG
// picture. It draws nothing itself: it steers the model's one scene (highlight, pinned page) and
// keeps only its own view state, which it lets go of when it leaves the window.
class SiteMapScreen : public QWidget, public LeavingScreen {
    Q_OBJECT
public:
    // Asks where to save the picture, proposing a file name; none when cancelled.
    using SaveChooser = std::function<std::optional<QString>(const QString& proposed)>;

    explicit SiteMapScreen(CrawlModel& model, QWidget* parent = nullptr);
    ~SiteMapScreen() override;
    // What this screen lit on the shared map goes with it; other screens' highlights stay.
    void left() override;

    void setQuery(const QString& query);
    // Isolates a section (clicking its row); clicking the isolated one again ends the isolation.
    void toggleSection(int section);
    void pin(int node);
    void setMode(const QString& mode);
    void setSaveChooser(SaveChooser chooser) { chooser_ = std::move(chooser); }
    // Renders the map picture, asks where to put it and hands the write to the export runner.
    void exportImage();

    QString query() const { return query_; }
    std::optional<int> section() const { return section_; }
    std::optional<int> pinned() const { return pinned_; }
    QString mode() const { return mode_; }
    QString subtitle() const;
    QString pagesLine() const;
    const std::vector<MapSections::Row>& sectionRows() const { return rows_; }
    // The sections' labels as their rows show them at their width.
    QStringList shownSectionLabels() const;
    MapCard* mapCard() const { return card_; }
    SearchField& searchField() const { return *search_; }
    // The chip of the issue lit here from the dashboard; hidden while none is, or while the map
    // shows a search or a section instead.
    FilterChip& issueChip() const { return *issueChip_; }
    // The selected-page panel shows this page, or the empty panel.
    std::optional<int> shownPage() const { return shownPage_; }
    QWidget& selectedPanel() const;
    QWidget& sectionsPanel() const;
    StudioButton& exportButton() const { return *export_; }
    // The proposed file name of the picture.
    QString proposedFileName() const;

private:
    bool left_ = false;
    void changed(ModelField field);
    void refresh();
    void applyHighlight();
    bool showsIssue() const;
    void refreshSelected();
    void refreshSections();
    void treeReplaced();

    CrawlModel& model_;
    QString query_;
    std::optional<int> section_;
    std::optional<int> pinned_;
    QString mode_ = QStringLiteral("map");
    SaveChooser chooser_;
    std::int64_t tree_ = -1;
    std::optional<int> shownPage_;
    std::optional<SiteGraph::Node> shownNode_;
    std::vector<MapSections::Row> rows_;
    // The shown page's outlinks, read from the store as the inspector reads them.
    ScreenLoad outlinksLoad_;
    std::optional<std::pair<std::string, std::int64_t>> outlinks_;

    StyledText* pages_ = nullptr;      // in the screen bar
    Segmented* modes_ = nullptr;       // in the screen bar
    StudioButton* export_ = nullptr;   // in the screen bar
    QWidget* mapBody_ = nullptr;       // child widget
    QWidget* flowBody_ = nullptr;      // child widget
    MapCard* card_ = nullptr;          // in the map body
    SearchField* search_ = nullptr;    // in the card's header
    FilterChip* issueChip_ = nullptr;  // in the card's header
    Card* selected_ = nullptr;         // in the map body's column
    Card* sections_ = nullptr;         // in the map body's column
    QVBoxLayout* sectionList_ = nullptr; // inside the sections panel's scroll area
    QWidget* sectionsHeader_ = nullptr;  // child widget: the list's column titles
    QWidget* sideColumn_ = nullptr;      // child widget: the selected page and the sections
};

} // namespace talvix
