/*
 * Draws a table of finding types against scans inside a card. The card owns the matrix and the
 * grid paints from a reference to it, with texts, tints and tones already worked out. The grid's
 * height is fixed once at construction by contentHeight(), which has to add up the same steps that
 * paintEvent() moves down by. Columns have fixed widths, and the label column takes whatever the
 * widget's width leaves over.
 */
#include "TalvixApp/Screens/History/IssueMatrix.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/ChangeColors.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double cellWidth = 84;
constexpr double cellHeight = 24;
constexpr double changeWidth = 64;
constexpr double gap = 4;
constexpr double headerBelow = 6;
constexpr double rowPadding = 2;
constexpr double dot = 7;

// The grid, painted whole: header, rows, and the overflow or empty line.
class MatrixGrid : public QWidget {
public:
    MatrixGrid(const HistoryFigures::Matrix& matrix, QWidget* parent) : QWidget(parent), matrix_(matrix)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(contentHeight())));
        // Leaves the label column at least 120: with three scans the columns take 332, so the
        // minimum is 452.
        setMinimumWidth(static_cast<int>(120 + columnsWidth()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const double labelWidth = width() - columnsWidth();
        double y = 0;

        // Header: the scan dates over their columns, shrunk to at most 80 % where they do not fit.
        const QFont headerFont = Studio::font(10.5, QFont::Normal, this);
        const double headerHeight = QFontMetricsF(headerFont, this).height();
        painter.setPen(Studio::ink3.resolve(appearance));
        double x = labelWidth;
        for (const auto& date : matrix_.dates) {
            // The gap comes before each cell, here and in the rows below; both must step alike for
            // dates to stand over their cells.
            x += gap;
            drawFitted(painter, QRectF(x, y, cellWidth, headerHeight), QString::fromStdString(date), 10.5);
            x += cellWidth;
        }
        // drawFitted() leaves its own, perhaps smaller, font on the painter, so the header font is
        // set before the last heading.
        painter.setFont(headerFont);
        painter.drawText(QRectF(x + gap, y, changeWidth, headerHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Change"));
        y += headerHeight + headerBelow;

        const QFont labelFont = Studio::font(12, QFont::Normal, this);
        const QFont cellFont = Studio::monoFont(11, QFont::Normal, this);
        const QFont changeFont = Studio::monoFont(11, QFont::Medium, this);
        for (const auto& row : matrix_.rows) {
            const QRectF line(0, y + rowPadding, width(), cellHeight);
            const QColor severity = severityColor(row.mark).resolve(appearance);
            painter.setPen(Qt::NoPen);
            painter.setBrush(severity);
            painter.drawEllipse(QRectF(0, line.center().y() - dot / 2, dot, dot));
            painter.setFont(labelFont);
            painter.setPen(Studio::ink.resolve(appearance));
            // Starts 14 from the left, the dot's 7 and a space of 7, and is narrower by the same
            // amount so that it ends where the cells begin.
            const QRectF label(dot + 7, line.top(), labelWidth - dot - 7, cellHeight);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                             TextFitting::elided(QString::fromStdString(row.type), Qt::ElideRight,
                                                 QFontMetricsF(labelFont, this), label.width()));
            double cellX = labelWidth;
            painter.setFont(cellFont);
            for (const auto& cell : row.cells) {
                cellX += gap;
                const QRectF box(cellX, line.top(), cellWidth, cellHeight);
                // A counted cell is filled with the row's severity colour at the cell's own
                // opacity; any other has no fill and fainter text.
                if (cell.counted) {
                    QColor tint = severity;
                    tint.setAlphaF(static_cast<float>(cell.tint));
                    painter.fillPath(Studio::continuousRect(box, 5), tint);
                }
                painter.setPen((cell.counted ? Studio::ink : Studio::ink3).resolve(appearance));
                painter.drawText(box, Qt::AlignCenter, QString::fromStdString(cell.text));
                cellX += cellWidth;
            }
            painter.setFont(changeFont);
            painter.setPen(toneColor(row.change.tone).resolve(appearance));
            painter.drawText(QRectF(cellX + gap, line.top(), changeWidth, cellHeight),
                             Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.change.text));
            // Each row moves down by 24 + 2 * 2 = 28, the amount contentHeight() allows for it.
            y += cellHeight + 2 * rowPadding;
        }

        const QFont noteFont = Studio::font(matrix_.overflow ? 11 : 12, QFont::Normal, this);
        // The overflow line wins if both are set, and it alone gets 6 of extra space above.
        if (matrix_.overflow || matrix_.emptyLine) {
            if (matrix_.overflow) y += 6;
            painter.setFont(noteFont);
            painter.setPen(Studio::ink3.resolve(appearance));
            painter.drawText(QRectF(0, y, width(), QFontMetricsF(noteFont, this).height()), Qt::AlignLeft,
                             QString::fromStdString(matrix_.overflow ? *matrix_.overflow : *matrix_.emptyLine));
        }
    }

private:
    // One gap and cell for each scan, then a gap and the change column: three scans give 3 * 88 +
    // 4 + 64 = 332.
    double columnsWidth() const
    {
        return static_cast<double>(matrix_.dates.size()) * (gap + cellWidth) + gap + changeWidth;
    }

    // Any change to the spacing or fonts in paintEvent() has to be repeated here, or the last line
    // is cut off or space is left below. Five rows take 5 * 28 = 140 under the header.
    double contentHeight() const
    {
        double height = QFontMetricsF(Studio::font(10.5), this).height() + headerBelow;
        height += static_cast<double>(matrix_.rows.size()) * (cellHeight + 2 * rowPadding);
        if (matrix_.overflow) height += 6 + QFontMetricsF(Studio::font(11), this).height();
        if (matrix_.emptyLine) height += QFontMetricsF(Studio::font(12), this).height();
        return height;
    }

    // Shrinks the font in proportion to the excess, but not below 80 %. In a box of 84, a label 96
    // wide at size 10.5 is drawn at 10.5 * 84 / 96, about 9.2; one 168 wide would need 5.25, so it
    // stops at 8.4 and is elided, measured in the smaller font.
    void drawFitted(QPainter& painter, const QRectF& box, const QString& label, double size)
    {
        QFont font = Studio::font(size, QFont::Normal, this);
        const double natural = QFontMetricsF(font, this).horizontalAdvance(label);
        if (natural > box.width()) font = Studio::font(std::max(size * 0.8, size * box.width() / natural));
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter,
                         TextFitting::elided(label, Qt::ElideRight, QFontMetricsF(font, this), box.width()));
    }

    // A reference, not a copy: the card's member must stay in place for as long as the grid is
    // painted.
    const HistoryFigures::Matrix& matrix_;
};

} // namespace

IssueMatrix::IssueMatrix(HistoryFigures::Matrix matrix, QWidget* parent)
    : Card(parent, 14, 16), matrix_(std::move(matrix))
{
    // Title and grid read the member `matrix_`, since the parameter has already been moved from.
    setTitle(QStringLiteral("Issues by scan"), QString::fromStdString(matrix_.detail));
    content()->addWidget(new MatrixGrid(matrix_, this));
}

} // namespace talvix
