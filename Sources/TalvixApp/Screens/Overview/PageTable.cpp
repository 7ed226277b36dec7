/*
 * Turns report lines into four text cells each and paints them as one grid widget instead of a
 * widget per row. New rows are stored and formatted first, then the grid takes its height from
 * their count and repaints, and last the accessible name is rebuilt. The grid keeps no data of its
 * own: it reads the table's rows, cells and column titles at paint time, so rows and cells must
 * stay the same length and in the same order.
 */
#include "TalvixApp/Screens/Overview/PageTable.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Overview/StatusTone.h"

namespace talvix {
namespace {

constexpr double headerHeight = 22;
constexpr double rowHeight = 24;
constexpr double columnSpacing = 10;

} // namespace

// The grid: a header row and one row per page, painted in one pass.
class PageTableGrid : public QWidget {
public:
    explicit PageTableGrid(const PageTable& table, QWidget* parent) : QWidget(parent), table_(table)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void refresh()
    {
        // The height follows the row count: three rows give 22 + 3 * 24 = 94, and an empty table
        // keeps its 22 for the header.
        setFixedHeight(static_cast<int>(std::ceil(headerHeight + rowHeight * static_cast<double>(table_.cells_.size()))));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Appearance appearance = Theme::appearanceOf(this);
        const QFont headerFont = Studio::font(10.5, QFont::Medium, this);
        const QFont cellFont = Studio::monoFont(11.5, QFont::Normal, this);
        const QFontMetricsF header(headerFont);
        const QFontMetricsF cell(cellFont);

        // Code and figure columns are as wide as their widest text; the address takes the rest.
        std::array<double, 4> widths{header.horizontalAdvance(QStringLiteral("Code")), 0,
                                     header.horizontalAdvance(table_.columns_[0]),
                                     header.horizontalAdvance(table_.columns_[1])};
        for (const auto& cells : table_.cells_) {
            widths[0] = std::max(widths[0], cell.horizontalAdvance(cells[0]));
            widths[2] = std::max(widths[2], cell.horizontalAdvance(cells[2]));
            widths[3] = std::max(widths[3], cell.horizontalAdvance(cells[3]));
        }
        // At a width of 400 with the other columns at 30, 50 and 60, the address gets 400 - 140 -
        // 30 = 230 and the columns start at 0, 40, 280 and 340. The floor of zero keeps a narrow
        // card from producing a negative width.
        widths[1] = std::max(0.0, width() - widths[0] - widths[2] - widths[3] - 3 * columnSpacing);
        std::array<double, 4> lefts{};
        for (std::size_t column = 1; column < 4; ++column)
            lefts[column] = lefts[column - 1] + widths[column - 1] + columnSpacing;
        const auto alignment = [](std::size_t column) {
            return (column >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        };

        painter.setFont(headerFont);
        painter.setPen(Studio::ink3.resolve(appearance));
        const std::array<QString, 4> titles{QStringLiteral("Code"), QStringLiteral("URL"), table_.columns_[0],
                                            table_.columns_[1]};
        for (std::size_t column = 0; column < 4; ++column)
            painter.drawText(QRectF(lefts[column], 0, widths[column], headerHeight), alignment(column), titles[column]);

        painter.setFont(cellFont);
        const QColor line = Studio::line.resolve(appearance);
        const QColor ink = Studio::ink.resolve(appearance);
        for (std::size_t index = 0; index < table_.cells_.size(); ++index) {
            const auto& cells = table_.cells_[index];
            const double top = headerHeight + rowHeight * static_cast<double>(index);
            // The colour comes from the numeric status in the row, the text from the cell at the
            // same index.
            painter.setPen(toneColor(StatusTone::table(table_.rows_[index].status)).resolve(appearance));
            painter.drawText(QRectF(lefts[0], top, widths[0], rowHeight), alignment(0), cells[0]);
            painter.setPen(ink);
            // Eliding in the middle keeps both the start and the end of a long address readable.
            painter.drawText(QRectF(lefts[1], top, widths[1], rowHeight), alignment(1),
                             TextFitting::elided(cells[1], Qt::ElideMiddle, cell, widths[1]));
            painter.drawText(QRectF(lefts[2], top, widths[2], rowHeight), alignment(2), cells[2]);
            painter.drawText(QRectF(lefts[3], top, widths[3], rowHeight), alignment(3), cells[3]);
            // The rule fills the last unit of the row's own height, at 45 for the first row, so it
            // adds nothing to the total.
            painter.fillRect(QRectF(0, top + rowHeight - 1, width(), 1), line);
        }
    }

private:
    // A reference to the owning table, which is also the grid's parent and so outlives its
    // painting.
    const PageTable& table_;
};

PageTable::PageTable(const QString& title, const QString& detail, std::array<QString, 2> columns, Values values,
                     QWidget* parent)
    : Card(parent, 14, 16), columns_(std::move(columns)), values_(std::move(values))
{
    setTitle(title, detail);
    auto* grid = new PageTableGrid(*this, this);
    grid_ = grid;
    content()->addWidget(grid);
    content()->addStretch(1);
    // Gives the grid its header height before any rows arrive.
    grid->refresh();
}

void PageTable::setRows(const std::vector<CrawlReport::PageLine>& rows)
{
    rows_ = rows;
    cells_.clear();
    for (const auto& row : rows_) {
        const auto figures = values_(row);
        cells_.push_back({QString::number(row.status), QString::fromStdString(Studio::path(row.url)),
                          QString::fromStdString(figures[0]), QString::fromStdString(figures[1])});
    }
    // Must follow the loop, since the height is computed from the finished cells.
    static_cast<PageTableGrid*>(grid_)->refresh();
    QStringList spoken;
    for (const auto& cells : cells_)
        spoken << QStringList(cells.begin(), cells.end()).join(QStringLiteral(" "));
    // Painted text is invisible to assistive technology, so the rows are spoken through the name:
    // cells joined by spaces, rows by semicolons.
    grid_->setAccessibleName(spoken.join(QStringLiteral("; ")));
}

std::array<QString, 4> PageTable::cells(std::size_t row) const
{
    // An index past the last row throws std::out_of_range.
    return cells_.at(row);
}

} // namespace talvix
