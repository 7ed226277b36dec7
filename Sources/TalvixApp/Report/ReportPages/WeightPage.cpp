/*
 * Paints the page on files and weight: a split bar of the file kinds, load times per network, and
 * a panel of figures. The parts share one left edge and width, and y grows by what each of them
 * used. The network part is optional, and the panel moves up when it is left out.
 */
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

void WeightPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("Files and page weight"), PageKit::text(ReportText::weightLead(c)),
                                  ReportInk::ocean);
    const double x = PageKit::margin;
    const double width = PageKit::column;
    y += PageKit::paintHeading(painter, x, y, width, QStringLiteral("What the site is made of")) + 14;
    // The bar is painted and measured with the same width, so the height added to y is the one it
    // was drawn with.
    const SplitBar files(ReportText::fileSlices(c.report), c.numbers);
    files.paint(painter, QPointF(x, y), width);
    y += files.height(width);

    // A median below 1 gives no load times worth showing, so heading, rows and note are skipped
    // together.
    if (c.report.medianWeight >= 1) {
        y += 44;
        y += PageKit::paintHeading(painter, x, y, width, QStringLiteral("A typical page on a mobile network")) + 8;
        const QFont name = PrintKit::face(16, QFont::DemiBold);
        QFont time = PrintKit::face(20, QFont::Bold);
        time.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
        const double barX = x + 34 + 20;
        // What remains after the name (34), two gaps of 20 and the time (96): a width of 500
        // leaves 330 for the bar.
        const double barWidth = width - 34 - 20 - 20 - 96;
        for (const auto& network : ReportText::networkTimes(c)) {
            // Name, bar and time are centred on the middle of a row 48 high.
            const double middle = y + 24;
            const double nameHeight = PrintKit::naturalHeight(QStringLiteral("0"), name, 1e4);
            PrintKit::drawLine(painter, QRectF(x, middle - nameHeight / 2, 34, nameHeight), PageKit::text(network.name), name,
                               PrintKit::color(ReportInk::ink));
            PageKit::paintShare(painter, barX, middle - 5, barWidth, network.fraction, ReportInk::sky);
            // A minimum of 1 forbids shrinking, so the times keep one size and an overlong one is
            // cut.
            const auto text = TabularLine(PageKit::text(network.text), time).fitted(96, 1);
            text.paint(painter, QRectF(x + width - 96, middle - text.height() / 2, 96, text.height()),
                       PrintKit::color(ReportInk::ink), Qt::AlignRight);
            y += 48;
        }
        y += 10;
        y += PageKit::paintNote(painter, x, y, width, QString::fromUtf8(ReportText::weightNote));
    }

    y += 40;
    FigurePanel(ReportText::weightFigures(c), ReportInk::ocean, QColor(237, 243, 252), 28).paint(painter, QPointF(x, y), width);
    painter.restore();
}

} // namespace talvix
