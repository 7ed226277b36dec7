/*
 * Draws the shared pieces of the strategy pages: a ranked row, a tinted figure panel and a month
 * chart with labels and key. Pages stack these pieces, so each has a height the caller can add to
 * its position: a constant for the row, a return value for the panel and height() for the chart.
 * Line heights are measured on PrintKit's device, both when measuring and when painting, so the
 * two agree.
 */
#include "TalvixApp/Report/ReportPages/StrategyKit.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/TabularLine.h"

namespace talvix::StrategyKit {

namespace {

QPaintDevice* device() { return const_cast<QPaintDevice*>(&PrintKit::measureDevice()); }

double lineHeight(const QFont& font) { return QFontMetricsF(font, device()).height(); }

QFont labelFont() { return PrintKit::face(10); }
QFont keyFont() { return PrintKit::face(12); }

} // namespace

QColor panelTint() { return QColor(233, 244, 243); }

void paintRankRow(QPainter& painter, double x, double y, double width, const ReportText::RankRowText& row)
{
    const double middle = y + rankRowHeight / 2;
    const QFont nameFont = PrintKit::face(14, QFont::DemiBold);
    const QFont detailFont = PrintKit::face(11);
    const QString detail = PageKit::text(row.detail);
    const double nameHeight = lineHeight(nameFont);
    // Name and detail are centred as one block with 1 point between them; without a detail the
    // name alone is centred on the row.
    const double column = nameHeight + (detail.isEmpty() ? 0 : 1 + lineHeight(detailFont));
    const double top = middle - column / 2;
    PrintKit::drawLine(painter, QRectF(x, top, 250, nameHeight), PageKit::text(row.name), nameFont,
                       PrintKit::color(ReportInk::ink));
    if (!detail.isEmpty())
        PrintKit::drawLine(painter, QRectF(x, top + nameHeight + 1, 250, lineHeight(detailFont)), detail, detailFont,
                           PrintKit::color(ReportInk::ink3), Qt::AlignLeft, Qt::ElideMiddle);
    // The columns are placed from the right edge inwards and the bar gets what is left, width -
    // 484. At x 64 and width 666 the note starts at 630, the value at 532 and the bar at 332,
    // which leaves the bar 182.
    const double noteX = x + width - 100;
    const double valueX = noteX - 18 - 80;
    const double barX = x + 250 + 18;
    // The bar is 10 high, so starting 5 above the middle centres it. On a row narrower than 484
    // its width stops at zero instead of turning negative.
    PageKit::paintShare(painter, barX, middle - 5, std::max(0.0, valueX - 18 - barX), row.fraction, row.color);
    const TabularLine value = TabularLine(PageKit::text(row.value), PrintKit::face(14, QFont::DemiBold)).fitted(80, 1);
    value.paint(painter, QRectF(valueX, middle - value.height() / 2, 80, value.height()), PrintKit::color(ReportInk::ink),
                Qt::AlignRight);
    // Notes such as "newest May 2024" run a little wider than their column in this face: they
    // shrink a little before they are cut.
    const TabularLine note = TabularLine(PageKit::text(row.note), PrintKit::face(12)).fitted(100, 0.85);
    note.paint(painter, QRectF(noteX, middle - note.height() / 2, 100, note.height()), PrintKit::color(ReportInk::ink3),
               Qt::AlignRight);
}

double paintFigurePanel(QPainter& painter, double y, std::vector<ReportText::Figure> figures, double rowGap)
{
    const FigurePanel panel(std::move(figures), ReportInk::teal, panelTint(), 26, rowGap);
    panel.paint(painter, QPointF(PageKit::margin, y), PageKit::column);
    // Measured at the width just used for painting, so the caller can add it to y as it stands.
    return panel.height(PageKit::column);
}

PrintedMonths::PrintedMonths(std::vector<ContentStrategy::Month> months, const ReportContent& content, DateStyle dates)
    : months_(std::move(months)), content_(content), dates_(std::move(dates))
{
}

// Adds up the same steps paint() takes: bars 176, gap 6, labels, gap 12, then the key, which is at
// least as high as its 11 point swatch. With a label line of 12 and a key line of 15 that makes
// 221. Change both methods together, or what follows the chart will overlap it or drift away.
double PrintedMonths::height() const { return 176 + 6 + lineHeight(labelFont()) + 6 + 6 + std::max(11.0, lineHeight(keyFont())); }

void PrintedMonths::paint(QPainter& painter, double x, double y, double width) const
{
    const auto peak = ReportText::monthsPeak(months_);
    const double base = y + 176;
    const auto n = static_cast<double>(months_.size());
    // There are n - 1 gaps of 5 between n months: 24 months across 666 give (666 - 115) / 24,
    // about 22.96 each. No months would mean dividing by zero, so the slot is then 0.
    const double slot = months_.empty() ? 0 : (width - 5 * (n - 1)) / n;
    // Two bars with 1.5 between them share a slot, about 10.7 each in that example; the lower
    // limit keeps very narrow slots from giving negative widths.
    const double bar = std::max(0.0, (slot - 1.5) / 2);
    const QColor published = PrintKit::color(ReportInk::teal);
    const QColor updated = PrintKit::color(ReportInk::teal, 0.3);
    for (std::size_t k = 0; k < months_.size(); ++k) {
        const double left = x + static_cast<double>(k) * (slot + 5);
        // Both series are scaled by the same peak, so their bars can be compared with each other
        // and across months.
        const double first = ReportText::monthBarHeight(months_[k].published, peak);
        const double second = ReportText::monthBarHeight(months_[k].updated, peak);
        if (first > 0) PrintKit::fillRounded(painter, QRectF(left, base - first, bar, first), 2, published);
        if (second > 0) PrintKit::fillRounded(painter, QRectF(left + bar + 1.5, base - second, bar, second), 2, updated);
    }
    // Painted after the bars, so the axis covers their lowest 1.5 points in one unbroken line.
    painter.fillRect(QRectF(x, base - 1.5, width, 1.5), PrintKit::color(ReportInk::lilac));
    const QFont peakFont = PrintKit::face(10.5);
    PrintKit::drawLine(painter, QRectF(x, y, width, lineHeight(peakFont)),
                       PageKit::text(ReportText::peakLine(content_, peak)), peakFont, PrintKit::color(ReportInk::ink3));

    // Labels stand at their natural width and may run over the empty ones after them.
    const auto labels = ReportText::monthLabels(months_, dates_);
    const double labelTop = base + 6;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (labels[k].empty()) continue;
        const QString label = PageKit::text(labels[k]);
        // Uses the same step as the bars, so label k starts at the left edge of month k; with 24
        // months across 666, label 12 starts about 335.5 from x.
        const double left = x + static_cast<double>(k) * (slot + 5);
        PrintKit::drawLine(painter, QRectF(left, labelTop, PrintKit::lineWidth(label, labelFont()) + 1, lineHeight(labelFont())),
                           label, labelFont(), PrintKit::color(ReportInk::ink3));
    }

    const double keyTop = labelTop + lineHeight(labelFont()) + 12;
    const double keyHeight = std::max(11.0, lineHeight(keyFont()));
    double at = x;
    // Draws one swatch with its text and moves `at` past both, so calls run from left to right. A
    // text 70 wide puts the next swatch 11 + 6 + 70 + 20 = 107 further on.
    const auto item = [&](const QColor& swatch, const QString& text) {
        PrintKit::fillRounded(painter, QRectF(at, keyTop + (keyHeight - 11) / 2, 11, 11), 2, swatch);
        at += 11 + 6;
        const double w = PrintKit::lineWidth(text, keyFont());
        PrintKit::drawLine(painter, QRectF(at, keyTop + (keyHeight - lineHeight(keyFont())) / 2, w + 1, lineHeight(keyFont())),
                           text, keyFont(), PrintKit::color(ReportInk::ink));
        at += w + 20;
    };
    item(published, QStringLiteral("First published"));
    item(updated, QStringLiteral("Updated"));
}

} // namespace talvix::StrategyKit
