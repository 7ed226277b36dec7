/*
 * Paints the crawl's settings as rows of a bold label and a value, each row starting below the
 * taller cell of the row before.
 */
#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {

void MethodPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    // Rows are not carried over to another page here: what runs past the page edge is clipped.
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("How this crawl was run"),
                                  QStringLiteral("The settings behind these results, and what the measurements mean."),
                                  ReportInk::slate);
    const QFont label = PrintKit::face(14.5, QFont::DemiBold);
    const QFont value = PrintKit::face(14.5);
    // The label column is 140 wide with a gap of 24, so values start at 228 and have 502 points up
    // to the right edge at 730.
    const double valueX = 64 + 140 + 24;
    const double valueWidth = 64 + 666 - valueX;
    bool first = true;
    for (const auto& row : ReportText::methodRows(c, c.dayAndTime(c.started))) {
        if (!first) y += 18;
        first = false;
        const double left = PrintKit::drawParagraph(painter, QRectF(64, y, 140, 1e4), PageKit::text(row.label), label,
                                                    PrintKit::color(ReportInk::ink));
        const double right = PrintKit::drawParagraph(painter, QRectF(valueX, y, valueWidth, 1e4), PageKit::text(row.value),
                                                     value, PrintKit::color(ReportInk::ink2), 3.5);
        // Label and value wrap independently. A label 20 high beside a value 55 high moves `y` by
        // 55, and the next row adds its gap of 18.
        y += std::max(left, right);
    }
    painter.restore();
}

} // namespace talvix
