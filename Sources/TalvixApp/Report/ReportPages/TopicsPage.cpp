/*
 * Paints the topics page as a lead, a panel of figures, the ranked topics and a closing note. Each
 * painted part adds its height to y, which places the next one.
 */
#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"

namespace talvix {

void TopicsPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    const auto text = ReportText::topicsPage(content_, s_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("What the site publishes"), PageKit::text(text.lead), ReportInk::teal);
    y += StrategyKit::paintFigurePanel(painter, y, text.figures, 0);
    y += 34;
    y += paintHeading(painter, margin, y, column, QStringLiteral("The largest topics")) + 6;
    // With no topics a note stands in for the rows; its height moves y, so the closing note stays
    // below it.
    if (text.rows.empty()) y += paintNote(painter, margin, y, column, QString::fromUtf8(ReportText::topicsNone));
    for (const auto& row : text.rows) {
        StrategyKit::paintRankRow(painter, margin, y, column, row);
        // Rows have a fixed height, so the kit's constant is the whole step.
        y += StrategyKit::rankRowHeight;
    }
    paintNote(painter, margin, y + 18, column, QString::fromUtf8(ReportText::topicsNote));
    painter.restore();
}

} // namespace talvix
