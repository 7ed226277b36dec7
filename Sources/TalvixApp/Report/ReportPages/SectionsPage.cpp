/*
 * Paints the ranked list of sections and, when the text model supplies them, a table of page
 * templates with a note. Section rows are left to StrategyKit::paintRankRow, while the template
 * rows are laid out here, since they mix a monospaced font with two proportional ones that have to
 * share a baseline. A running y carries the position from one piece to the next.
 */
#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixApp/Report/TabularLine.h"

namespace talvix {

void SectionsPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    const auto text = ReportText::sectionsPage(content_, s_, dates_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("Sections and page templates"), PageKit::text(text.lead), ReportInk::teal);
    y += paintHeading(painter, margin, y, column, QStringLiteral("Sections")) + 6;
    for (const auto& row : text.sections) {
        StrategyKit::paintRankRow(painter, margin, y, column, row);
        y += StrategyKit::rankRowHeight;
    }
    if (text.templates) {
        y += 30;
        y += paintHeading(painter, margin, y, column, QStringLiteral("Page templates")) + 10;
        const QFont pattern = PrintKit::monoFace(13, QFont::DemiBold);
        const QFont shape = PrintKit::face(14);
        const QFont pages = PrintKit::face(14, QFont::DemiBold);
        // QFontMetricsF takes a non-const device pointer, hence the cast. Measuring against the
        // kit's device gives the metrics for that device instead of the screen's.
        auto* device = const_cast<QPaintDevice*>(&PrintKit::measureDevice());
        const QFontMetricsF patternMetrics(pattern, device), shapeMetrics(shape, device), pagesMetrics(pages, device);
        // The three texts share one baseline, the tallest ascent from the row's top.
        const double ascent = std::max({patternMetrics.ascent(), shapeMetrics.ascent(), pagesMetrics.ascent()});
        // The row divides the 666 column into pattern 200, gap 18, shape 340, gap 18 and page
        // count 90, so the shape starts at 282 and the count at 640.
        const double shapeX = margin + 200 + 18;
        const double pagesX = margin + column - 90;
        for (const auto& row : *text.templates) {
            // Centres the taller of the pattern and shape lines in the 34 high row, then goes down
            // by the shared ascent. With a line height of 18 and an ascent of 14 the baseline lies
            // at y + 8 + 14 = y + 22. Each text's box then starts its own ascent above that line.
            const double baseline = y + (34 - std::max({patternMetrics.height(), shapeMetrics.height()})) / 2 + ascent;
            // Eliding in the middle keeps both the start and the end of a long pattern readable.
            PrintKit::drawLine(painter, QRectF(margin, baseline - patternMetrics.ascent(), 200, patternMetrics.height()),
                               PageKit::text(row.pattern), pattern, PrintKit::color(ReportInk::ink), Qt::AlignLeft,
                               Qt::ElideMiddle);
            PrintKit::drawLine(painter, QRectF(shapeX, baseline - shapeMetrics.ascent(), pagesX - 18 - shapeX, shapeMetrics.height()),
                               PageKit::text(row.shape), shape, PrintKit::color(ReportInk::ink));
            TabularLine(PageKit::text(row.pages), pages)
                .fitted(90, 1)
                .paint(painter, QRectF(pagesX, baseline - pagesMetrics.ascent(), 90, pagesMetrics.height()),
                       PrintKit::color(ReportInk::ink), Qt::AlignRight);
            y += 34;
        }
        paintNote(painter, margin, y + 12, column, QString::fromUtf8(ReportText::templatesNote));
    }
    painter.restore();
}

} // namespace talvix
