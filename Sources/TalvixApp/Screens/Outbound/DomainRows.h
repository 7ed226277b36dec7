#pragma once

#include <QAbstractTableModel>

#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixCore/OutboundScreen/OutboundFigures.h"

namespace talvix {

// The outbound domains table: the report's domains that the filter admits, in the sort's order.
// A click on a column header sorts by it; a second click turns it round.
class DomainRows : public QAbstractTableModel, public PaintedRows {
    Q_OBJECT
public:
    enum Column { domain, links, pages, urls, followed, broken, columns };
    explicit DomainRows(QObject* parent = nullptr);

    void setReport(const OutboundReport* report);
    void setSearch(const std::string& search);
    void sortBy(Column column);
    const std::vector<OutboundFigures::SortKey>& sortKeys() const { return sort_; }
    const OutboundReport::Domain* at(int row) const;
    int rowOf(const std::string& host) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    PaintedCell cell(int row, int column) const override;

private:
    void rebuild();

    const OutboundReport* report_ = nullptr;
    OutboundFigures::FoldedDomains folded_;
    std::string search_;
    std::vector<OutboundFigures::SortKey> sort_{{OutboundFigures::Column::links, false}};
    std::vector<std::size_t> rows_;
};

} // namespace talvix
