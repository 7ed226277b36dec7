#pragma once

#include <optional>

#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QStyledItemDelegate>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Screens/Pages/Indexability.h"

class QTableView;

namespace talvix {

// One table cell as the painter draws it: a text (and an optional second run after it) in its
// font and colour, or an indexability label.
struct PaintedCell {
    QString text;
    DynamicColor color = Studio::ink;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode elide = Qt::ElideRight;
    // A number, never cut: drawn whole, into the cell's margins when it must.
    bool whole = false;
    // A sentence, never cut: wrapped onto as many lines as it takes (the row grows to hold them
    // when its table sizes rows to their contents).
    bool wraps = false;
    QString second;
    DynamicColor secondColor = Studio::ink;
    std::optional<Indexability> verdict;
};

// A table model whose cells are painted from values rather than Qt's display roles.
class PaintedRows {
public:
    virtual ~PaintedRows() = default;
    virtual PaintedCell cell(int row, int column) const = 0;
};

// Paints every cell of a table from its `PaintedRows`: the selected row on the pale accent, the
// text cut where the cell ends, nothing per row but paint.
class PaintedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PaintedCellDelegate(const PaintedRows& rows, QObject* parent);

    // A hairline along the bottom of every row.
    void setRowRules(bool rules) { rules_ = rules; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A wrapping cell is as tall as its lines in its column's width; others are one row high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell cut where it ends shows its whole text under the pointer, unless the model gives the
    // cell help of its own.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The whole text of `cell` when a cell `width` wide shows it cut, else the empty text.
    static QString cutText(const PaintedCell& cell, double width);

    static constexpr double inset = 6;
    // Above and below the lines of a wrapping cell.
    static constexpr double wrapPadding = 5;

private:
    const PaintedRows& rows_;
    bool rules_ = false;
};

// The header of painted tables: column titles in faint 11-point medium text over a hairline, the
// sorted column marked with a small arrow.
class PaintedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit PaintedHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// Sets `table` up as the screens' tables are: one selected row at a time, no grid, rows
// `rowHeight` high that never resize, the painted header and cells, a context menu asked of
// the owner.
void setUpPaintedTable(QTableView& table, const PaintedRows& rows, int rowHeight = 28);

// The copy key of `table` copies the text of its current row's cell in `column`: a table selects
// whole rows, and this is how the cell's text is selected and copied.
void copiesColumn(QTableView& table, const PaintedRows& rows, int column);

} // namespace talvix
