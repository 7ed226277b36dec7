#pragma once

#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"

class QMenu;
class QTableView;
class QStackedLayout;

namespace talvix {

class ConfirmationDialog;
class CrawlModel;
class SavedCrawlsTable;
class StudioButton;
class StyledText;

// The sheet of every crawl saved on this computer, whatever its site: open one, delete several,
// and see how large the database is. Deleting asks first, over the sheet; the model does the
// work and the table follows its list.
class CrawlHistory : public QWidget {
    Q_OBJECT
public:
    explicit CrawlHistory(CrawlModel& model, QWidget* parent = nullptr);

    static constexpr QSize sheetSize{820, 520};
    QSize sizeHint() const override { return sheetSize; }

    // The selected crawl ids.
    std::set<std::string> selection() const;
    // What the footer's buttons act on: the selected crawls, or with none selected the crawl of
    // the row that has the keyboard's focus.
    std::set<std::string> chosenRows() const;
    void select(const std::set<std::string>& ids);
    // Opens the first of `ids` in the list's order, closing the sheet first.
    void open(const std::set<std::string>& ids);
    // Asks to delete the crawls of `ids` (none: nothing is asked).
    void askToDelete(const std::set<std::string>& ids);
    // The row menu for `ids`, as a right click shows it.
    QMenu* rowMenu(const std::set<std::string>& ids);

    QTableView* table() const { return table_; }
    SavedCrawlsTable* rows() const { return rows_; }
    QString summaryText() const;
    bool showsEmptyText() const;
    StudioButton* deleteButton() const { return delete_; }
    StudioButton* openButton() const { return open_; }
    StudioButton* doneButton() const { return done_; }
    // The delete confirmation while it is asked.
    ConfirmationDialog* confirmation() const { return confirmation_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed(ModelField field);
    void refreshSummary();
    void refreshRows();
    void refreshButtons();
    void close();

    CrawlModel& model_;
    ScreenLoad counts_;
    std::vector<CrawlSession> pending_;

    StyledText* summary_ = nullptr;              // child widget
    QStackedLayout* area_ = nullptr;             // owned by the widget
    QTableView* table_ = nullptr;                // in area_
    QWidget* emptyText_ = nullptr;               // in area_
    SavedCrawlsTable* rows_ = nullptr;           // child object
    StudioButton* delete_ = nullptr;             // child widget
    StudioButton* open_ = nullptr;               // child widget
    StudioButton* done_ = nullptr;               // child widget
    ConfirmationDialog* confirmation_ = nullptr; // child window while asking
};

} // namespace talvix
