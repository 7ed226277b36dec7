/*
 * Supplies the two table models for a check's findings, affected pages and offending links, and
 * the helpers that make their tables as tall as their rows. Each model keeps its own copy of the
 * rows, and its cell() decides text, font, colour and eliding; data() takes the display text from
 * there, so both agree. setUpFullHeightTable() comes first and turns the table's own scroll bars
 * off, which leaves fitToRows() to set the height whenever the rows change. For sentences that
 * wrap, wrapRows() repeats that fit when column widths change.
 */
#include "TalvixApp/Screens/Issues/IssueTables.h"

#include <QHeaderView>
#include <QTableView>

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

namespace talvix {

namespace {

constexpr int rowHeight = 28;

} // namespace

AffectedPagesModel::AffectedPagesModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps at most the first 200 rows: 1,203 given leave 200, 50 given leave 50. rowCount() and at()
// know nothing of the rest, so a total has to come from elsewhere.
void AffectedPagesModel::setRows(const std::vector<SEOIssue>& rows)
{
    beginResetModel();
    rows_.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(rows.size(), 200)));
    endResetModel();
}

// Null outside the rows, including the row of -1 that an invalid index has. The pointer goes into
// rows_ and does not outlive the next setRows().
const SEOIssue* AffectedPagesModel::at(int row) const
{
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int AffectedPagesModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AffectedPagesModel::data(const QModelIndex& index, int role) const
{
    const SEOIssue* issue = at(index.row());
    if (!issue) return {};
    switch (role) {
    case Qt::DisplayRole: return cell(index.row(), index.column()).text;
    case Qt::ToolTipRole:
        // The URL cell shows just a path that may be elided, so its tip carries the whole address.
        // Empty evidence gives an invalid value, which shows no tip.
        return index.column() == 0       ? plainToolTip(qtText(issue->url))
               : issue->evidence.empty() ? QVariant()
                                         : plainToolTip(qtText(groupedCounts(issue->type, issue->evidence, groupingLocale())));
    // The full address whatever the column, so a click anywhere in the row can be resolved to its
    // page.
    case Qt::UserRole:
        return qtText(issue->url);
    default: return {};
    }
}

QVariant AffectedPagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("URL") : QStringLiteral("Found");
}

PaintedCell AffectedPagesModel::cell(int row, int column) const
{
    const SEOIssue* issue = at(row);
    if (!issue) return {};
    // The fonts are built once and shared by later calls, since painting asks for cells often.
    static const QFont mono = Studio::monoFont(12);
    static const QFont plain = Studio::font(12);
    PaintedCell cell;
    if (column == 0) {
        cell.text = qtText(Studio::path(issue->url));
        cell.font = mono;
        // Cutting the middle keeps both the start and the last part of a long path readable.
        cell.elide = Qt::ElideMiddle;
    } else {
        // The evidence is a sentence ("147 words of its own (1,203 on the page); …"): it wraps.
        cell.text = qtText(groupedCounts(issue->type, issue->evidence, groupingLocale()));
        cell.font = plain;
        cell.color = Studio::ink3;
        cell.wraps = true;
    }
    return cell;
}

LinkEvidenceModel::LinkEvidenceModel(QObject* parent) : QAbstractTableModel(parent) {}

void LinkEvidenceModel::setRows(LinkEvidence::Variant variant, const std::vector<LinkInstance>& rows)
{
    // The size test must come before std::equal, which reads as many new rows as there are old
    // ones. A different variant needs a reset even for equal rows, because headers and cells
    // depend on it.
    if (variant == variant_ && rows.size() > rows_.size() &&
        std::equal(rows_.begin(), rows_.end(), rows.begin())) {
        // Show-more: only the new rows are added.
        beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows.size()) - 1);
        rows_ = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    // Changed between the reset signals, so the view reads the headers again with the new variant.
    variant_ = variant;
    rows_ = rows;
    endResetModel();
}

const LinkInstance* LinkEvidenceModel::at(int row) const
{
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int LinkEvidenceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The one place that maps columns to link fields, used for both the painted text and the tooltip.
// The first column does not depend on the variant.
LinkEvidence::Cell LinkEvidenceModel::linkCell(const LinkInstance& link, int column) const
{
    switch (column) {
    case 0: return LinkEvidence::onPage(link);
    case 1: return LinkEvidence::target(variant_, link);
    case 2: return LinkEvidence::response(variant_, link);
    default: return LinkEvidence::anchor(variant_, link);
    }
}

QVariant LinkEvidenceModel::data(const QModelIndex& index, int role) const
{
    const LinkInstance* link = at(index.row());
    if (!link) return {};
    switch (role) {
    case Qt::DisplayRole: return cell(index.row(), index.column()).text;
    case Qt::ToolTipRole: {
        const auto tip = linkCell(*link, index.column()).toolTip;
        return tip.empty() ? QVariant() : plainToolTip(qtText(tip));
    }
    case Qt::UserRole:
        // The page the link stands on, not its target, in each column.
        return qtText(link->source);
    default: return {};
    }
}

QVariant LinkEvidenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const auto titles = LinkEvidence::columns(variant_);
    return section >= 0 && section < static_cast<int>(titles.size()) ? qtText(titles[static_cast<std::size_t>(section)])
                                                                     : QVariant();
}

PaintedCell LinkEvidenceModel::cell(int row, int column) const
{
    const LinkInstance* link = at(row);
    if (!link) return {};
    static const QFont mono = Studio::monoFont(12);
    static const QFont smallMono = Studio::monoFont(11.5);
    static const QFont plain = Studio::font(12);
    const auto value = linkCell(*link, column);
    PaintedCell cell;
    cell.text = qtText(value.text);
    cell.color = toneColor(value.tone);
    // The response column is set slightly smaller; the anchor is prose, so it gets the plain font
    // and is cut at its end.
    cell.font = column == 2 ? smallMono : column == 3 ? plain : mono;
    cell.elide = column == 3 ? Qt::ElideRight : Qt::ElideMiddle;
    return cell;
}

// Prepares a table that does not scroll by itself and relies on its surroundings for that. It sets
// no height, so fitToRows() has to follow once there are rows.
void setUpFullHeightTable(QTableView& table, const PaintedRows& rows)
{
    setUpPaintedTable(table, rows, rowHeight);
    // A delegate of another type makes the cast null, and the row rules are then left out.
    if (auto* cells = qobject_cast<PaintedCellDelegate*>(table.itemDelegate())) cells->setRowRules(true);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    table.horizontalHeader()->setFixedHeight(24);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Adds up the real row heights, as wrapped rows differ. A header of 24 and three rows of 28 give
// 24 + 2 + 84 = 110; without a model or rows it is 26. Call it again after each change of rows,
// since the height is fixed.
void fitToRows(QTableView& table)
{
    const int rows = table.model() ? table.model()->rowCount() : 0;
    int height = table.horizontalHeader()->height() + 2;
    for (int row = 0; row < rows; ++row)
        height += table.rowHeight(row);
    table.setFixedHeight(height);
}

// Call it once per table, as each call adds another connection.
void wrapRows(QTableView& table)
{
    // Rows as tall as their wrapped sentences, again whenever the columns change width.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the table as context the connection ends when the table is destroyed, so the captured
    // reference does not dangle. Growing taller cannot narrow the columns and start a loop,
    // because the vertical scroll bar never appears.
    QObject::connect(table.horizontalHeader(), &QHeaderView::sectionResized, &table, [&table] {
        // Must precede fitToRows(), which sums the row heights set here.
        table.resizeRowsToContents();
        fitToRows(table);
    });
}

} // namespace talvix
