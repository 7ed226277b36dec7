#pragma once

#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QWidget>

#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Screens/Inspector/LinksSheetText.h"
#include "TalvixCore/Foundation/Records/LinkRow.h"

class QLabel;
class QStackedLayout;
class QTableView;

namespace talvix {

class CrawlModel;
class FilterChip;
class SearchField;
class StudioButton;
class StyledText;

// The rows of one direction of the links sheet, filtered by a search text (the full address or
// the anchor, case folded) and the errors-only switch. Folded texts are made once per load, so a
// keystroke costs one pass over the rows.
class LinkRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LinkRowsModel(QObject* parent = nullptr);

    // The rows of the links of `page`: its links to itself are marked as such.
    void setRows(std::vector<LinkRow> rows, const std::string& page);
    void setFilter(const QString& query, bool brokenOnly);
    const std::vector<LinkRow>& rows() const { return rows_; }
    const LinkRow& shownRow(int index) const { return rows_[shown_[std::size_t(index)]]; }
    int shownCount() const { return int(shown_.size()); }
    // The shown rows to or from other pages, and what all loaded rows count.
    std::int64_t shownLinks() const;
    const LinksSheetText::Side& side() const { return side_; }
    bool itself(const LinkRow& row) const { return row.url == page_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString statusText(int status);

private:
    std::vector<LinkRow> rows_;
    std::string page_;
    LinksSheetText::Side side_;
    std::vector<QString> folded_; // url and anchor, folded, per row
    std::vector<std::size_t> shown_;
};

// Every internal hyperlink to and from one page, side by side, with a search filter, an
// errors-only switch, row actions and a CSV export of both lists. Open while the model names
// the page in `linksPage`; it loads once when made.
class LinksSheet : public QWidget {
    Q_OBJECT
public:
    LinksSheet(CrawlModel& model, std::string url, QWidget* parent = nullptr);

    const std::string& url() const { return url_; }
    bool loaded() const { return loaded_; }
    LinkRowsModel& incoming() { return incoming_; }
    LinkRowsModel& outgoing() { return outgoing_; }
    SearchField& search() const { return *search_; }
    FilterChip& errorsOnly() const { return *errors_; }
    StudioButton& exportButton() const { return *export_; }
    QTableView& table(bool incoming) const { return *(incoming ? inTable_ : outTable_); }
    // The column heading's count ("12 of 40" or "40"), subtitle and empty text.
    QString countText(bool incoming) const;
    QString subtitleText(bool incoming) const;
    QString emptyText(bool incoming) const;

    void exportLinks();
    void openRow(bool incoming, int row);
    void copyRow(bool incoming, int row);
    void close();

private:
    void load();
    void refilter();
    void refresh();
    QWidget* column(bool incoming);

    CrawlModel& model_;
    std::string url_;
    ScreenLoad inLoad_;
    ScreenLoad outLoad_;
    LinkRowsModel incoming_;
    LinkRowsModel outgoing_;
    bool loaded_ = false;

    SearchField* search_ = nullptr;
    FilterChip* errors_ = nullptr;
    StudioButton* export_ = nullptr;
    QTableView* inTable_ = nullptr;
    QTableView* outTable_ = nullptr;
    StyledText* counts_[2] = {nullptr, nullptr};
    StyledText* subtitles_[2] = {nullptr, nullptr};
    StyledText* empties_[2] = {nullptr, nullptr};
    QStackedLayout* states_[2] = {nullptr, nullptr};
};

} // namespace talvix
