#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "TalvixApp/Screens/Common/PaintedTable.h"

namespace talvix {

// A painted table's column: its title, and whether the title stands at the column's right edge,
// over figures.
struct TableColumn {
    const char* title;
    bool trailing = false;
};

// A painted table over some items of a list that its owner keeps, in the order the owner chose
// (the filter and the sort are the core's): the model holds only which items show, where.
// Subclasses paint the cells and say what other roles than the display hold.
template <typename Item> class ChosenRows : public QAbstractTableModel, public PaintedRows {
public:
    const Item* at(int row) const
    {
        if (!items_ || row < 0 || row >= static_cast<int>(chosen_.size())) return nullptr;
        return &(*items_)[chosen_[static_cast<std::size_t>(row)]];
    }

    // The row of the first shown item that `matches`, or -1.
    template <typename Matches> int rowWhere(Matches matches) const
    {
        for (int row = 0; row < static_cast<int>(chosen_.size()); ++row)
            if (matches(*at(row))) return row;
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(chosen_.size());
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        const Item* item = at(index.row());
        if (!item) return {};
        if (role == Qt::DisplayRole) return cell(index.row(), index.column()).text;
        return itemData(*item, index.column(), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
        const TableColumn& column = columns_[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return QString::fromUtf8(column.title);
        if (role == Qt::TextAlignmentRole)
            return int((column.trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }

protected:
    ChosenRows(std::vector<TableColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns))
    {
    }

    // Shows the items of `items` at the positions `chosen`, in that order; no list shows none.
    void setChosen(const std::vector<Item>* items, std::vector<std::size_t> chosen)
    {
        beginResetModel();
        items_ = items;
        chosen_ = items ? std::move(chosen) : std::vector<std::size_t>();
        endResetModel();
    }

    // What `item`'s cell in `column` holds for `role`, a role other than the display's.
    virtual QVariant itemData(const Item& item, int column, int role) const = 0;

private:
    std::vector<TableColumn> columns_;
    const std::vector<Item>* items_ = nullptr;
    std::vector<std::size_t> chosen_;
};

} // namespace talvix
