/*
 * Paints the publishing-rhythm page from top to bottom: figures, a month chart or a message in its
 * place, an optional ranked list and a closing note. The wording and the choice of optional blocks
 * come from ReportText::publishingPage, while StrategyKit and PageKit draw the pieces. Each piece
 * starts at the running y, which then grows by that piece's height.
 */
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"

namespace talvix {

void PublishingPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    // This local hides PageKit::text despite the using directive, which is why the conversions
    // below are written with their full name.
    const auto text = ReportText::publishingPage(content_, s_, dates_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("How often it publishes"), PageKit::text(text.lead), ReportInk::teal);
    y += StrategyKit::paintFigurePanel(painter, y, text.figures, 18);
    y += 32;
    y += paintHeading(painter, margin, y, column, QStringLiteral("Month by month")) + 14;
    if (text.monthsEmpty) {
        // Empty axes would read as a site that publishes nothing; the chart says why it has no bars.
        const QFont font = PrintKit::face(13);
        const QString message = PageKit::text(*text.monthsEmpty);
        // Padding of 24 on each side leaves 666 - 48 = 618 for the text; the panel is as high as
        // the wrapped message plus 20 above and below.
        const double inner = column - 2 * 24;
        const double height = PrintKit::naturalHeight(message, font, inner) + 2 * 20;
        PrintKit::fillRounded(painter, QRectF(margin, y, column, height), 14, StrategyKit::panelTint());
        PrintKit::drawParagraph(painter, QRectF(margin + 24, y + 20, inner, height), message, font,
                                PrintKit::color(ReportInk::ink2), 0, Qt::AlignHCenter);
        y += height;
    } else {
        // The chart keeps a reference to content_, so it is made, painted and measured within this
        // call.
        const StrategyKit::PrintedMonths months(s_.months(24), content_, dates_);
        months.paint(painter, margin, y, column);
        y += months.height();
    }
    if (text.listHeading) {
        y += 28;
        y += paintHeading(painter, margin, y, column, PageKit::text(*text.listHeading)) + 4;
        for (const auto& row : text.rows) {
            StrategyKit::paintRankRow(painter, margin, y, column, row);
            y += StrategyKit::rankRowHeight;
        }
    }
    paintNote(painter, margin, y + 16, column, PageKit::text(text.note));
    painter.restore();
}

} // namespace talvix
