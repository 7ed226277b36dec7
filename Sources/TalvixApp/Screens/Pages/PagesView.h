#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Pages/PageColumns.h"
#include "TalvixCore/Screens/Pages/PageLoads.h"
#include "TalvixCore/Screens/Pages/PagesViewState.h"

class QGraphicsOpacityEffect;
class QMenu;
class QStackedLayout;
class QTableView;

namespace talvix {

class ColumnSharing;
class CrawlModel;
class FilterStrip;
class PageRowsModel;
class PagesFilterBar;
class QuickLook;
class SearchField;
class StudioButton;
class StyledText;
class TextLink;

// The pages browser: every address of the open crawl, 200 rows at a time, searched, narrowed by
// status class, issues, presets handed over by other screens and the rule filter, sorted by the
// store, with a quick look at the selected page at the basic level. Every change of the view
// reloads the first window with its total and the status-class counts; answers to views the
// user has left are dropped.
class PagesView : public QWidget {
    Q_OBJECT
public:
    explicit PagesView(CrawlModel& model, QWidget* parent = nullptr);

    const PagesViewState& view() const { return view_; }
    // Changes the view as a control does; the list reloads when its query changed.
    void edit(const std::function<void(PagesViewState&)>& change);
    const PageLoads& loads() const { return loads_; }
    const std::vector<std::string>& issueTypes() const { return issueTypes_; }
    void select(const std::optional<std::string>& url);
    void loadMore();

    // What tests read and press.
    enum class Area { table, loading, empty };
    Area area() const;
    QString crawlSize() const;
    QString footerCount() const;
    bool offersLoadMore() const;
    QString emptyTitle() const;
    QString emptyText() const;
    StudioButton* clearSearchButton() const { return clearSearch_; }
    StudioButton* clearFiltersButton() const { return clearFilters_; }
    StudioButton* exportButton() const { return export_; }
    QTableView* table() const { return table_; }
    PageRowsModel* rows() const { return rows_; }
    PagesFilterBar* filterBar() const { return bar_; }
    FilterStrip* filterStrip() const { return strip_; }
    QuickLook* quickLook() const { return quickLook_; }
    SearchField* searchField() const { return search_; }
    double tableOpacity() const;
    // The row menu of `row`, as a right click opens it.
    std::unique_ptr<QMenu> rowMenu(int row);
    // Clicks the header of `column` as the user does.
    void clickHeader(int column);

private:
    void changed(ModelField field);
    void keyChanged();
    enum class Reload { firstWindow, keepingLoaded };
    void reload(Reload kind = Reload::firstWindow);
    // While the crawl runs, "Load more" reads the list again from its first row through one window
    // more, keeping the row at the top of the table where it was.
    bool rowsMove() const;
    void readAgain();
    struct Anchor {
        std::string url;
        // Its place in the table's viewport: 0 or above.
        int top = 0;
    };
    std::optional<Anchor> topRow() const;
    void keepAtTop(const std::optional<Anchor>& anchor);
    void refresh();
    void refreshHeader();
    // The chips and an unfiltered tab's count follow the model's live read while the crawl runs.
    bool countsLive() const;
    std::int64_t shownTotal() const;
    void refreshTable();
    void refreshSelection();
    void refreshStripChoices();
    void showMenu(const QPoint& position);
    void openInspector(int row);
    PageColumnSet tableKind() const;

    CrawlModel& model_;
    PagesViewState view_;
    PageLoads loads_;
    std::vector<std::string> issueTypes_;
    std::optional<PagesQueryKey> asked_;
    ScreenLoad reloads_;
    ScreenLoad more_;
    bool selecting_ = false;
    // The rows in hand were read while the open crawl ran.
    bool readWhileLive_ = false;

    StyledText* size_ = nullptr;              // in the screen bar
    SearchField* search_ = nullptr;           // in the screen bar
    StudioButton* export_ = nullptr;          // in the screen bar
    PagesFilterBar* bar_ = nullptr;           // in the list card
    FilterStrip* strip_ = nullptr;            // in the list card
    QStackedLayout* area_ = nullptr;          // in the list card
    QTableView* table_ = nullptr;             // in area_
    ColumnSharing* columnSharing_ = nullptr;  // child of table_
    QGraphicsOpacityEffect* dim_ = nullptr;   // on table_
    PageRowsModel* rows_ = nullptr;           // child object
    QWidget* loading_ = nullptr;              // in area_
    StyledText* loadingLine_ = nullptr;       // in loading_
    QWidget* empty_ = nullptr;                // in area_
    StyledText* emptyTitle_ = nullptr;        // in empty_
    StyledText* emptyText_ = nullptr;         // in empty_
    StudioButton* clearSearch_ = nullptr;     // in empty_
    StudioButton* clearFilters_ = nullptr;    // in empty_
    StyledText* count_ = nullptr;             // in the footer
    TextLink* loadMore_ = nullptr;            // in the footer
    StyledText* note_ = nullptr;              // in the footer
    QuickLook* quickLook_ = nullptr;          // beside the card
};

} // namespace talvix
