#pragma once

#include <locale>
#include <vector>

#include <QAbstractTableModel>

#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixApp/Screens/Pages/PageColumns.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {

// The loaded rows of the pages browser in one of its three column sets. The rows live in the
// screen's loads; this model only reads them. A header click asks for the store's order through
// `sortRequested` instead of sorting here.
class PageRowsModel : public QAbstractTableModel, public PaintedRows {
    Q_OBJECT
public:
    PageRowsModel(const std::vector<PageRow>& rows, QObject* parent = nullptr);

    PageColumnSet table() const { return table_; }
    void setTable(PageColumnSet table);
    // The rows were replaced, or grew at their end.
    void reset();
    void appended(std::size_t before);

    const PageRow* at(int row) const;
    const PageColumn& column(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order) override;
    PaintedCell cell(int row, int column) const override;

signals:
    void sortRequested(talvix::PageSort sort);

private:
    const std::vector<PageRow>& rows_;
    PageColumnSet table_ = PageColumnSet::basic;
    std::locale grouping_;
};

} // namespace talvix
