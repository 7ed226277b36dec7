/*
 * Paints the coverage table, one row per entry of `coverageRows`: name and meaning on the left, a
 * share bar in the middle, percentage and counts on the right. Each side is measured as a block
 * first and then centred on the row's middle, so a one-line meaning and a wrapped one both line up
 * with the bar.
 */
#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {

void CoveragePage::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("Coverage"), QString::fromUtf8(ReportText::coverageLead),
                                  ReportInk::ocean);
    const QFont name = PrintKit::face(15.5, QFont::DemiBold);
    const QFont meaning = PrintKit::face(12.5);
    QFont share = PrintKit::face(20, QFont::Bold);
    share.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    const QFont counts = PrintKit::face(12);
    // Heights come from the device printed text is measured on; metrics for a screen could differ
    // and shift the centred blocks.
    const auto* device = const_cast<QPaintDevice*>(&PrintKit::measureDevice());
    const QFontMetricsF nameMetrics(name, device);
    const QFontMetricsF shareMetrics(share, device);
    const QFontMetricsF countMetrics(counts, device);
    // The columns run from 64 to 394, 420 to 588 and 614 to 730, with gaps of 26, so the bar is
    // 168 wide.
    const double barX = 64 + 330 + 26;
    const double barWidth = 64 + 666 - 116 - 26 - barX;
    for (const auto& row : ReportText::coverageRows(plan_.content())) {
        // Rows keep their 77 points; a long definition runs over the row's edges.
        const double middle = y + 77.0 / 2;
        const QString meaningText = PageKit::text(row.meaning);
        // Text, face and the width of 330 must match the `drawParagraph` call below, or the block
        // is off centre. A name 20 high over a meaning of 30 makes 53, so it starts 12 below the
        // row's top.
        const double left = nameMetrics.height() + 3 + PrintKit::naturalHeight(meaningText, meaning, 330);
        const double top = middle - left / 2;
        PrintKit::drawLine(painter, QRectF(64, top, 330, nameMetrics.height()), PageKit::text(row.name), name,
                           PrintKit::color(ReportInk::ink));
        PrintKit::drawParagraph(painter, QRectF(64, top + nameMetrics.height() + 3, 330, 1e4), meaningText, meaning,
                                PrintKit::color(ReportInk::ink3));
        PageKit::paintShare(painter, barX, middle - 5, barWidth, row.fraction, ReportInk::ocean);
        // Percentage over counts with 1 between them; both lines below are placed from this sum.
        const double right = shareMetrics.height() + 1 + countMetrics.height();
        const double rightTop = middle - right / 2;
        TabularLine(PageKit::text(row.percent), share)
            .fitted(116, 1)
            .paint(painter, QRectF(64 + 666 - 116, rightTop, 116, shareMetrics.height()), PrintKit::color(ReportInk::ink),
                   Qt::AlignRight);
        TabularLine(PageKit::text(row.counts), counts)
            .fitted(116, 1)
            .paint(painter, QRectF(64 + 666 - 116, rightTop + shareMetrics.height() + 1, 116, countMetrics.height()),
                   PrintKit::color(ReportInk::ink3), Qt::AlignRight);
        y += 77;
    }
    painter.restore();
}

} // namespace talvix
