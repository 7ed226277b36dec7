/*
 * Draws the report's charts and panels and measures them with the same helpers, so that a page can
 * reserve the space before it paints. The split bar sends measuring, painting and the query for
 * legend boxes through one legend pass, and the figure panel shares its row heights and cell width
 * between `height` and `paint`. Positions are relative to the top left the caller hands in, and
 * the painter's state is put back after painting.
 */
#include "TalvixApp/Report/ReportPages/PageFigures.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/Report/ReportFigures.h"

namespace talvix {

namespace {

QFont legendCountFont()
{
    QFont font = PrintKit::face(20, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    return font;
}

} // namespace

SplitBar::SplitBar(std::vector<ReportText::Slice> parts, std::locale numbers)
    : parts_(std::move(parts)), numbers_(std::move(numbers))
{
}

double SplitBar::height(double width) const
{
    const double legendHeight = legend(nullptr, {}, width);
    // The gap of 16 belongs to the legend and goes with it: a legend 40 high adds 56 to the bar,
    // an empty one adds nothing.
    return ReportFigures::splitBarHeight + (legendHeight > 0 ? 16 + legendHeight : 0);
}

void SplitBar::paint(QPainter& painter, QPointF topLeft, double width) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Segment positions count from the bar's left edge. The colour is looked up through
    // `segment.slice` because a segment's place in the list need not be that of its slice.
    for (const auto& segment : ReportFigures::splitSegments(parts_, width))
        PrintKit::fillRounded(painter, QRectF(topLeft.x() + segment.x, topLeft.y(), segment.width, ReportFigures::splitBarHeight),
                              5, PrintKit::color(parts_[segment.slice].color));
    legend(&painter, topLeft + QPointF(0, ReportFigures::splitBarHeight + 16), width);
    painter.restore();
}

// Lays the legend out once, drawing when given a painter. Entries take their natural width; a row
// too wide for the bar narrows every label alike, and the labels wrap between their words, never
// inside one: an entry keeps the width of its longest word, and entries that still do not fit
// go on to another row.
double SplitBar::legend(QPainter* painter, QPointF topLeft, double width, std::vector<QRectF>* boxes) const
{
    const QFont countFont = legendCountFont();
    const QFont labelFont = PrintKit::face(12.5);
    // What the first loop measures and the second one places. `slice` points into `parts_`, which
    // does not change during the call. `textWidth` starts as the natural width and may be cut down
    // later, but not below `narrowest`.
    struct Entry {
        const ReportText::Slice* slice;
        TabularLine count;
        QString label;
        double textWidth;
        double narrowest;
    };
    std::vector<Entry> entries;
    double natural = 0;
    for (const auto& part : parts_) {
        if (!ReportFigures::visible(part)) continue;
        TabularLine count(QString::fromStdString(groupedNumber(part.count, numbers_)), countFont);
        const QString label = QString::fromStdString(part.label);
        // The count is never wrapped, so it sets the least width together with the longest word of
        // the label.
        double narrowest = count.width();
        for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            narrowest = std::max(narrowest, PrintKit::lineWidth(word, labelFont));
        const double textWidth = std::max(count.width(), PrintKit::lineWidth(label, labelFont));
        // The 20 is the dot of 11 and the gap of 9 before the text.
        natural += 20 + textWidth;
        entries.push_back({&part, std::move(count), label, textWidth, narrowest});
    }
    // This must come before the gaps are added: the size is unsigned, and zero minus one would
    // wrap to a huge number.
    if (entries.empty()) return 0;
    natural += 34 * static_cast<double>(entries.size() - 1);
    if (natural > width) {
        // The equal share of the width without gaps and dots. Four entries on 600 points have (600
        // - 102) / 4 - 20 = 104.5 each for text. A label 80 wide keeps its 80, one 150 wide is cut
        // to 104.5, or to 110 if its longest word needs that.
        const double share = (width - 34 * static_cast<double>(entries.size() - 1)) / static_cast<double>(entries.size()) - 20;
        for (auto& entry : entries) entry.textWidth = std::max(entry.narrowest, std::min(entry.textWidth, share));
    }
    double rowTop = topLeft.y();
    double tallest = 0;
    double x = topLeft.x();
    for (const auto& entry : entries) {
        // The first test keeps an entry that starts a row where it is. Without it, an entry wider
        // than the whole bar would move down and leave an empty row above.
        if (x > topLeft.x() && x + 20 + entry.textWidth > topLeft.x() + width) {
            rowTop += tallest + 12;
            tallest = 0;
            x = topLeft.x();
        }
        const double labelHeight = PrintKit::naturalHeight(entry.label, labelFont, entry.textWidth);
        // At least 18, so that the row also holds the dot, which starts 7 down and is 11 high.
        const double height = std::max(7.0 + 11, entry.count.height() + 1 + labelHeight);
        tallest = std::max(tallest, height);
        if (boxes) boxes->push_back(QRectF(x + 11 + 9, rowTop, entry.textWidth, height));
        if (painter) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(PrintKit::color(entry.slice->color));
            painter->drawEllipse(QRectF(x, rowTop + 7, 11, 11));
            const double textX = x + 11 + 9;
            entry.count.paint(*painter, QRectF(textX, rowTop, entry.textWidth, entry.count.height()),
                              PrintKit::color(ReportInk::ink));
            PrintKit::drawParagraph(*painter, QRectF(textX, rowTop + entry.count.height() + 1, entry.textWidth, 1e4),
                                    entry.label, labelFont, PrintKit::color(ReportInk::ink3));
        }
        x += 20 + entry.textWidth + 34;
    }
    // Subtracting the top makes the result a height, the same for any `topLeft`.
    return rowTop + tallest - topLeft.y();
}

std::vector<QRectF> SplitBar::legendBoxes(double width) const
{
    std::vector<QRectF> boxes;
    legend(nullptr, {}, width, &boxes);
    return boxes;
}

Bars::Bars(std::vector<Distribution> values, InkColor color, std::locale numbers)
    : values_(std::move(values)), color_(color), numbers_(std::move(numbers))
{
}

double Bars::height(double) const { return ReportFigures::barsHeight; }

void Bars::paint(QPainter& painter, QPointF topLeft, double width) const
{
    // Leaves before the column width is worked out for zero columns.
    if (values_.empty()) return;
    const QFont countFont = PrintKit::face(13, QFont::DemiBold);
    const QFont labelFont = PrintKit::face(11.5);
    const double column = ReportFigures::barColumnWidth(values_.size(), width);
    const auto top = ReportFigures::barsTop(values_);
    const double bottom = topLeft.y() + ReportFigures::barsHeight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    double x = topLeft.x();
    for (const auto& value : values_) {
        const QString label = QString::fromStdString(value.label);
        const QFont labelFitted = PrintKit::shrunkToFit(labelFont, label, column, 0.7);
        const double labelHeight = PrintKit::naturalHeight(QStringLiteral("0"), labelFitted, 1e4);
        // Each column is built from the bottom up. With the bottom at 192, a label 14 high and a
        // bar of 100, the label starts at 178, the bar at 72, and the count ends at 66.
        const double labelTop = bottom - labelHeight;
        PrintKit::drawLine(painter, QRectF(x, labelTop, column, labelHeight), label, labelFitted,
                           PrintKit::color(ReportInk::ink3), Qt::AlignHCenter);
        const double bar = ReportFigures::barHeight(value.count, top);
        const double barTop = labelTop - 6 - bar;
        // The radius is at most half the bar's height: a bar 4 high gets 2, not 5.
        PrintKit::fillRounded(painter, QRectF(x, barTop, column, bar), std::min(5.0, bar / 2), PrintKit::color(color_));
        const auto count = TabularLine(QString::fromStdString(groupedNumber(value.count, numbers_)), countFont).fitted(column, 0.6);
        count.paint(painter, QRectF(x, barTop - 6 - count.height(), column, count.height()), PrintKit::color(ReportInk::ink),
                    Qt::AlignHCenter);
        x += column + ReportFigures::barsGap;
    }
    painter.restore();
}

BrowserFrame::BrowserFrame(QImage image, QString host, double width)
    : image_(std::move(image)), host_(std::move(host)), width_(width)
{
}

double BrowserFrame::height() const { return ReportFigures::browserFrameHeight(width_, image_.width(), image_.height()); }

void BrowserFrame::paint(QPainter& painter, QPointF topLeft) const
{
    const QRectF frame(topLeft, QSizeF(width_, height()));
    QPainterPath outline;
    outline.addRoundedRect(frame, 11, 11);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounds the corners of the square fills and the screenshot below. Intersecting keeps a clip
    // the caller has already set, where replacing it would let the frame paint outside that.
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillRect(frame, Qt::white);
    const double bar = ReportFigures::windowBarHeight;
    painter.fillRect(QRectF(frame.left(), frame.top(), width_, bar), QColor(242, 245, 245));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(198, 210, 209));
    // Three window buttons, at 12, 27 and 42 from the left, the last ending at 51.
    for (int k = 0; k < 3; ++k) painter.drawEllipse(QRectF(frame.left() + 12 + 15 * k, frame.top() + (bar - 9) / 2, 9, 9));
    const QFont hostFont = PrintKit::face(11);
    const double hostHeight = PrintKit::naturalHeight(QStringLiteral("x"), hostFont, 1e4);
    // The host's box leaves 72 points free on both sides, so the text is centred on the whole
    // frame and stays clear of the buttons. A frame 600 wide gives it 456.
    PrintKit::drawLine(painter, QRectF(frame.left() + 12 + 60, frame.top() + (bar - hostHeight) / 2, width_ - 24 - 120, hostHeight),
                       host_, hostFont, PrintKit::color(ReportInk::ink3), Qt::AlignHCenter);
    // A frame no taller than its bar has no room for a screenshot.
    if (height() > bar) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(frame.left(), frame.top() + bar, width_, height() - bar), image_);
    }
    painter.restore();
    // The border lies inside the frame's edge, over the screenshot.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(11, 63, 60, static_cast<int>(255 * 0.14 + 0.5)), 1));
    // Half a point of inset puts the outer edge of the 1-point pen on the frame's edge, and the
    // radius shrinks by the same half from 11.
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 10.5, 10.5);
    painter.restore();
}

// At least one column is kept, because the count is used as a divisor for cells and rows.
FigurePanel::FigurePanel(std::vector<ReportText::Figure> figures, InkColor valueColor, QColor fill, double padding,
                         double rowGap, int columns)
    : figures_(std::move(figures)), valueColor_(valueColor), fill_(fill), padding_(padding), rowGap_(rowGap),
      columns_(std::max(columns, 1))
{
}

double FigurePanel::cell(double width) const
{
    // Takes off 32 of padding at both sides and the 30 between columns. Three columns on 666
    // points get (666 - 64 - 60) / 3, about 180.7 each.
    return (width - 64 - 30 * static_cast<double>(columns_ - 1)) / static_cast<double>(columns_);
}

std::vector<double> FigurePanel::rowHeights(double width) const
{
    // Rounds up to whole rows: 7 figures in 3 columns give 9 / 3 = 3 rows, and no figures give
    // none.
    std::vector<double> rows((figures_.size() + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_), 0);
    for (std::size_t k = 0; k < figures_.size(); ++k) {
        auto& row = rows[k / static_cast<std::size_t>(columns_)];
        // The tallest figure sets the height of its row, so the figures of the next row start
        // level.
        row = std::max(row, PageKit::figureHeight(QString::fromStdString(figures_[k].detail), cell(width)));
    }
    return rows;
}

double FigurePanel::height(double width) const
{
    const auto rows = rowHeights(width);
    double total = 2 * padding_;
    // The gap goes between rows only. Rows of 80 and 90 with padding 28 and gap 24 make 56 + 80 +
    // 24 + 90 = 250.
    for (std::size_t k = 0; k < rows.size(); ++k) total += rows[k] + (k > 0 ? rowGap_ : 0);
    return total;
}

void FigurePanel::paint(QPainter& painter, QPointF topLeft, double width) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PrintKit::fillRounded(painter, QRectF(topLeft, QSizeF(width, height(width))), 20, fill_);
    const auto rows = rowHeights(width);
    const double w = cell(width);
    double y = topLeft.y() + padding_;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns_); ++c) {
            const auto k = r * static_cast<std::size_t>(columns_) + c;
            // The last row may be short, and its remaining cells stay empty.
            if (k >= figures_.size()) break;
            const auto& figure = figures_[k];
            PageKit::paintFigure(painter, topLeft.x() + 32 + static_cast<double>(c) * (w + 30), y, w,
                                 QString::fromStdString(figure.value), QString::fromStdString(figure.label),
                                 QString::fromStdString(figure.detail), valueColor_);
        }
        y += rows[r] + rowGap_;
    }
    painter.restore();
}

} // namespace talvix
