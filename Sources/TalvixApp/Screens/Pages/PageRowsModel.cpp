/*
 * Presents a vector of page rows, owned elsewhere, as a flat Qt table. The current column set
 * decides which columns exist, and `cell` turns one row and column into text, colour, font and
 * alignment; `data` takes its display text from there. Sizes are read live from the vector, so its
 * owner must report changes through `reset` or `appended` for views to follow. Sorting is passed
 * on as a signal and moves no rows here.
 */
#include "TalvixApp/Screens/Pages/PageRowsModel.h"

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix {

namespace {

} // namespace

// Keeps a reference to `rows`, so the vector must outlive the model. The number grouping is read
// once, here.
PageRowsModel::PageRowsModel(const std::vector<PageRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), grouping_(groupingLocale())
{
}

void PageRowsModel::setTable(PageColumnSet table)
{
    // A reset makes views drop their selection and current index, so choosing the same set again
    // does nothing.
    if (table == table_) return;
    beginResetModel();
    table_ = table;
    endResetModel();
}

void PageRowsModel::reset()
{
    beginResetModel();
    endResetModel();
}

// `before` is the number of rows prior to the growth. Going from 100 to 150 rows announces 100 to
// 149, as the last index is inclusive; without growth the range would be empty, hence the early
// return.
void PageRowsModel::appended(std::size_t before)
{
    if (rows_.size() <= before) return;
    beginInsertRows({}, static_cast<int>(before), static_cast<int>(rows_.size()) - 1);
    endInsertRows();
}

// Gives null for a row out of range. The pointer leads into the shared vector and holds only until
// that is changed.
const PageRow* PageRowsModel::at(int row) const
{
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

// Does not check its index; callers make sure it is within the current set.
const PageColumn& PageRowsModel::column(int column) const
{
    return pageColumns(table_)[static_cast<std::size_t>(column)];
}

int PageRowsModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a cell through a valid parent; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PageRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(pageColumns(table_).size());
}

QVariant PageRowsModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1 and so ends here with an empty value.
    const PageRow* page = at(index.row());
    if (!page) return {};
    switch (role) {
    case Qt::DisplayRole: return cell(index.row(), index.column()).text;
    case Qt::ToolTipRole:
        // The cell shows only the path, shortened in the middle if need be, so the tooltip gives
        // the whole address.
        return column(index.column()).cell == PageColumn::Cell::url ? plainToolTip(qtText(page->url)) : QVariant();
    case Qt::UserRole:
        // The full address, whichever column is asked, so a row can be identified from any of its
        // cells.
        return qtText(page->url);
    default: return {};
    }
}

QVariant PageRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return column(section).title;
    if (role == Qt::TextAlignmentRole)
        return int((column(section).trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

void PageRowsModel::sort(int column, Qt::SortOrder order)
{
    // Qt uses column -1 for "no sorting", which asks for nothing here.
    if (column < 0 || column >= columnCount()) return;
    // In the basic set, column 3 ascending asks for depth with true. `this->` is needed because
    // the parameter hides the method's name.
    emit sortRequested(PageSort{this->column(column).value, order == Qt::AscendingOrder});
}

PaintedCell PageRowsModel::cell(int row, int columnIndex) const
{
    const PageRow* page = at(row);
    if (!page) return {};
    // The fonts are made on the first call and shared, as this runs for each cell painted.
    static const QFont mono = Studio::monoFont(12);
    static const QFont smallMono = Studio::monoFont(11.5);
    static const QFont plain = Studio::font(12.5);
    PaintedCell cell;
    cell.font = mono;
    // Copies text and colour from a formatted value; font and alignment are set apart from it.
    const auto take = [&](const PageCells::Cell& value) {
        cell.text = qtText(value.text);
        cell.color = toneColor(value.tone);
    };
    const PageColumn& column = this->column(columnIndex);
    if (column.trailing) {
        // The trailing columns hold numbers.
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        cell.whole = true;
    }
    using Cell = PageColumn::Cell;
    switch (column.cell) {
    case Cell::url:
        cell.text = qtText(Studio::path(page->url));
        cell.elide = Qt::ElideMiddle;
        break;
    case Cell::status: take(PageCells::status(*page)); break;
    case Cell::indexability: cell.verdict = Indexability::of(*page); break;
    case Cell::title:
        take(PageCells::title(*page));
        cell.font = plain;
        break;
    case Cell::depth: take(PageCells::depth(*page, grouping_)); break;
    case Cell::response: take(PageCells::response(*page, grouping_)); break;
    case Cell::timing: {
        // Two values share this cell, each with its own tone, so `take` does not fit.
        const auto [first, second] = PageCells::timing(*page, grouping_);
        cell.text = qtText(first.text);
        cell.color = toneColor(first.tone);
        cell.second = qtText(second.text);
        cell.secondColor = toneColor(second.tone);
        cell.font = smallMono;
        break;
    }
    case Cell::size:
        take(PageCells::size(page->bytes, grouping_));
        break;
    case Cell::inbound: take(PageCells::count(page->inbound, grouping_)); break;
    case Cell::outbound: take(PageCells::count(page->outbound, grouping_)); break;
    case Cell::score: take(PageCells::score(*page)); break;
    case Cell::weight:
        take(PageCells::weight(*page, grouping_));
        break;
    case Cell::issues: take(PageCells::issues(*page, grouping_)); break;
    case Cell::mediaType:
        take(PageCells::mediaType(*page));
        cell.font = smallMono;
        break;
    }
    return cell;
}

} // namespace talvix
