/*
 * Makes a table view draw its cells from PaintedRows values. setUpPaintedTable installs the header
 * and the delegate, and the delegate asks the rows for a cell whenever it paints, measures or
 * answers a hover. Painting, sizing and the test for cut text measure with the same cell font and
 * inset, so a change to one has to be carried into the others. The delegate and the copy key
 * filter keep references to the rows, which therefore have to outlive the table that owns both.
 */
#include "TalvixApp/Screens/Common/PaintedTable.h"

#include <cmath>

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QTableView>
#include <QToolTip>

#include "TalvixApp/Screens/Common/IndexabilityLabel.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextSelection.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

PaintedCellDelegate::PaintedCellDelegate(const PaintedRows& rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows)
{
}

// Fills the selection and the rule first, then draws the content in the first form that applies:
// verdict, wrapped sentence, whole number, elided text, and last the two runs. A second run rules
// out the wrapped and whole forms, whatever their flags say.
void PaintedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Appearance look = Theme::appearanceOf(option.widget);
    const QRectF area(option.rect);
    if (option.state & QStyle::State_Selected) painter->fillRect(area, Studio::red.soft.resolve(look));
    if (rules_) painter->fillRect(QRectF(area.left(), area.bottom(), area.width(), 1), Studio::line.resolve(look));
    const PaintedCell cell = rows_.cell(index.row(), index.column());
    const QRectF text = area.adjusted(inset, 0, -inset, 0);
    if (cell.verdict) {
        IndexabilityLabel::paint(*painter, text, *cell.verdict, look);
        return;
    }
    painter->setFont(cell.font);
    const QFontMetricsF metrics(cell.font);
    if (cell.second.isEmpty() && cell.wraps) {
        painter->setPen(cell.color.resolve(look));
        const QStringList lines = TextFitting::sentence(cell.text, metrics, text.width());
        const double lineHeight = metrics.lineSpacing();
        // Centres the block of lines: three lines of 16 points around a centre at 30 start at 6
        // and end at 54. A block taller than the cell overflows equally above and below.
        double y = text.center().y() - lineHeight * static_cast<double>(lines.size()) / 2;
        for (const QString& line : lines) {
            painter->drawText(QRectF(text.left(), y, text.width(), lineHeight),
                              static_cast<int>((cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), line);
            y += lineHeight;
        }
        return;
    }
    if (cell.second.isEmpty() && cell.whole) {
        painter->setPen(cell.color.resolve(look));
        // A number too wide for the inset text area gets the whole cell instead: in a 60-point
        // column the limit is 48, so one 52 points wide is drawn across all 60.
        const bool fits = metrics.horizontalAdvance(cell.text) <= text.width();
        painter->drawText(fits ? text : area, static_cast<int>(cell.alignment), cell.text);
        return;
    }
    if (cell.second.isEmpty()) {
        painter->setPen(cell.color.resolve(look));
        painter->drawText(text, static_cast<int>(cell.alignment),
                          TextFitting::elided(cell.text, cell.elide, metrics, text.width()));
        return;
    }
    // Two runs on one line: measured together, so a trailing alignment keeps them side by side.
    const double first = metrics.horizontalAdvance(cell.text);
    const double second = metrics.horizontalAdvance(cell.second);
    double x = text.left();
    // With text running from 6 to 94 and runs of 30 and 20, the pair starts at 44. The lower bound
    // keeps the start of the first run visible when both together are wider than the cell.
    if (cell.alignment & Qt::AlignRight) x = std::max(text.left(), text.right() - first - second);
    painter->setPen(cell.color.resolve(look));
    painter->drawText(QRectF(x, text.top(), first + 1, text.height()), Qt::AlignLeft | Qt::AlignVCenter, cell.text);
    painter->setPen(cell.secondColor.resolve(look));
    // In a trailing cell that has room, this width equals the second run's own, so the fitting
    // below is given one point more; otherwise a rounding error could drop a label that fits.
    const QRectF rest(x + first, text.top(), std::max(0.0, text.right() - x - first), text.height());
    // The second run is a figure or a short label beside the first: whole, or left out where it
    // does not fit (the cell's help then gives it).
    painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, TextFitting::label(cell.second, metrics, rest.width() + 1));
}

QSize PaintedCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* table = qobject_cast<const QTableView*>(option.widget);
    // The vertical header's default section size is the row height given to setUpPaintedTable, so
    // the two agree without the delegate storing it.
    const int rowHeight = table ? table->verticalHeader()->defaultSectionSize() : option.rect.height();
    const PaintedCell cell = rows_.cell(index.row(), index.column());
    if (!cell.wraps || !table) return {option.rect.width(), rowHeight};
    const QFontMetricsF metrics(cell.font);
    // Has to match the text width used in paint, or the number of lines measured here would differ
    // from the number drawn.
    const double width = table->columnWidth(index.column()) - 2 * inset;
    const auto lines = TextFitting::sentence(cell.text, metrics, width).size();
    const double height = static_cast<double>(lines) * metrics.lineSpacing() + 2 * wrapPadding;
    // Three lines of 15 points plus 5 above and below make 55; a single line makes 25 and is
    // raised to a row height of 28.
    return {table->columnWidth(index.column()), std::max(rowHeight, static_cast<int>(std::ceil(height)))};
}

QString PaintedCellDelegate::cutText(const PaintedCell& cell, double width)
{
    // A verdict, a number and a wrapped sentence always show whole.
    if (cell.verdict || cell.text.isEmpty() || (cell.second.isEmpty() && (cell.whole || cell.wraps))) return {};
    const QFontMetricsF metrics(cell.font);
    const QString whole = cell.second.isEmpty() ? cell.text : cell.text + cell.second;
    // The half point absorbs rounding: a cell 100 wide has 88 for text, and a text of 88.3 still
    // counts as shown whole. Two runs are measured and returned joined, with nothing between them.
    return metrics.horizontalAdvance(whole) > width - 2 * inset + 0.5 ? whole : QString();
}

bool PaintedCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // A valid tooltip from the model takes precedence: that case, like a cell that is not cut,
    // goes to the base class.
    if (event && view && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        const QString whole = cutText(rows_.cell(index.row(), index.column()), option.rect.width());
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), plainToolTip(whole), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

PaintedHeader::PaintedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Selection covers whole rows and so touches every column; highlighting would mark all the
    // titles at once.
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(28);
}

QSize PaintedHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Only the height is replaced; the width stays the one Qt measures for the title.
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(28);
    return size;
}

void PaintedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const Appearance look = Theme::appearanceOf(this);
    painter->save();
    painter->fillRect(rect, Studio::redSurface.panel.resolve(look));
    // QRect::bottom() is the last pixel row inside the rectangle, so a header 28 high starting at
    // 0 gets its line in row 27.
    painter->fillRect(QRectF(rect.left(), rect.bottom(), rect.width(), 1), Studio::line.resolve(look));
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const QVariant aligned = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    const Qt::Alignment alignment =
        aligned.isValid() ? Qt::Alignment(aligned.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFont font = Studio::font(11, QFont::Medium, this);
    painter->setFont(font);
    painter->setPen(Studio::ink3.resolve(look));
    const QRectF text = QRectF(rect).adjusted(PaintedCellDelegate::inset, 0, -PaintedCellDelegate::inset, 0);
    const QFontMetricsF metrics(font);
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    const double arrowRoom = sorted ? 9 : 0;
    // Keeps 9 points free for the arrow in the sorted column: a section 100 wide has 88 for text,
    // so a 95-point title is limited to 79 and elided.
    const double width = std::min(metrics.horizontalAdvance(title), text.width() - arrowRoom);
    const bool trailing = alignment & Qt::AlignRight;
    // The arrow sits beside the title, in front of it in a trailing column.
    const QRectF titleRect(trailing ? text.right() - width : text.left() + (sorted && trailing ? arrowRoom : 0),
                           text.top(), width + 1, text.height());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      TextFitting::elided(title, Qt::ElideRight, metrics, width + 1));
    if (sorted) {
        // The arrow is 6 points wide, so starting 9 points before a trailing title leaves a gap of
        // 3.
        const double x = trailing ? titleRect.left() - arrowRoom : titleRect.right() + 3;
        const double y = rect.center().y();
        QPolygonF arrow;
        // The y axis grows downwards, so the tip at y - 2 makes the ascending arrow point up.
        if (sortIndicatorOrder() == Qt::AscendingOrder)
            arrow << QPointF(x, y + 2) << QPointF(x + 6, y + 2) << QPointF(x + 3, y - 2);
        else
            arrow << QPointF(x, y - 2) << QPointF(x + 6, y - 2) << QPointF(x + 3, y + 2);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Studio::ink3.resolve(look));
        painter->drawPolygon(arrow);
    }
    painter->restore();
}

void setUpPaintedTable(QTableView& table, const PaintedRows& rows, int rowHeight)
{
    table.setHorizontalHeader(new PaintedHeader(&table));
    // The view does not take ownership of a delegate; the table as parent is what deletes it.
    table.setItemDelegate(new PaintedCellDelegate(rows, &table));
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setShowGrid(false);
    table.setAlternatingRowColors(false);
    table.setFrameShape(QFrame::NoFrame);
    table.setWordWrap(false);
    table.setCornerButtonEnabled(false);
    // The table then only emits customContextMenuRequested, and whoever owns it builds the menu.
    table.setContextMenuPolicy(Qt::CustomContextMenu);
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    table.verticalHeader()->setMinimumSectionSize(rowHeight);
    // The cells paint the selected row themselves; the style's own row highlight stays away.
    QPalette palette = table.palette();
    // Set for both groups so the highlight stays hidden whether or not the window is active.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
    table.setPalette(palette);
}

namespace {

// Takes the copy key before the view, which would copy the current cell, whatever its column.
class ColumnCopier : public QObject {
public:
    ColumnCopier(QTableView& table, const PaintedRows& rows, int column)
        : QObject(&table), table_(table), rows_(rows), column_(column)
    {
        table.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &table_) return false;
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        if (!key.matches(QKeySequence::Copy)) return false;
        // Qt offers the key first as a ShortcutOverride. Accepting that makes it arrive as an
        // ordinary key press instead of triggering a shortcut, and the copy happens only on that
        // second event.
        key.accept();
        if (event->type() == QEvent::ShortcutOverride) return false;
        const QModelIndex current = table_.currentIndex();
        if (current.isValid()) {
            // Takes the row from the current cell but the column from the constructor; a second
            // run is not copied.
            const QString text = rows_.cell(current.row(), column_).text;
            if (!text.isEmpty()) TextSelection::copy(text);
        }
        // Consumed even when nothing was copied, so the view's own copy never runs and the
        // clipboard keeps its content.
        return true;
    }

private:
    QTableView& table_;
    const PaintedRows& rows_;
    int column_;
};

} // namespace

// The filter belongs to the table and is deleted with it. After a second call for the same table
// the newer column wins, since Qt runs the latest filter first and it consumes the key press.
void copiesColumn(QTableView& table, const PaintedRows& rows, int column)
{
    new ColumnCopier(table, rows, column);
}

} // namespace talvix
