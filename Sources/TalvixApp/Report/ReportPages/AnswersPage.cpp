/*
 * Paints the page on AI crawlers and answers from top to bottom, with `y` carrying the lower edge
 * of each block to the next. The lead comes first, then one line per crawler with dot, name,
 * detail and access, then a panel of figures and, where there is one, a practice note. Without
 * crawler rows the panel moves up to take their place.
 */
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

void AnswersPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("AI crawlers and answers"), PageKit::text(ReportText::answersLead(c)),
                                  ReportInk::plum);
    const double x = PageKit::margin;
    const double width = PageKit::column;
    const auto rows = ReportText::crawlerRows(c);
    if (!rows.empty()) {
        const QFont agent = PrintKit::face(14.5, QFont::DemiBold);
        const QFont detail = PrintKit::face(13.5);
        const QFont access = PrintKit::face(14, QFont::DemiBold);
        painter.setRenderHint(QPainter::Antialiasing);
        // The crawler's name column is as wide as its longest name (within reason), so a name
        // such as Meta-ExternalAgent is never cut where the row has room for it.
        double agentColumn = 146;
        for (const auto& row : rows)
            agentColumn = std::max(agentColumn, std::ceil(PrintKit::lineWidth(PageKit::text(row.agent), agent)) + 2);
        // A longest name of 171.3 gives 172 + 2 = 174; one of 250 is held to 220 and elided by
        // `drawLine`, which leaves room for the detail.
        agentColumn = std::min(agentColumn, 220.0);
        for (const auto& row : rows) {
            // Rows are 34 high, and dot and texts are all centred on this line. The height of a
            // single "A" at a width of 1e4 stands for one unwrapped line of each face.
            const double middle = y + 17;
            painter.setPen(Qt::NoPen);
            painter.setBrush(PrintKit::color(row.color));
            painter.drawEllipse(QRectF(x, middle - 5.5, 11, 11));
            const double agentHeight = PrintKit::naturalHeight(QStringLiteral("A"), agent, 1e4);
            PrintKit::drawLine(painter, QRectF(x + 11 + 14, middle - agentHeight / 2, agentColumn, agentHeight), PageKit::text(row.agent),
                               agent, PrintKit::color(ReportInk::ink));
            const QString accessText = PageKit::text(row.access);
            const double accessWidth = PrintKit::lineWidth(accessText, access);
            const double accessHeight = PrintKit::naturalHeight(QStringLiteral("A"), access, 1e4);
            PrintKit::drawLine(painter, QRectF(x + width - accessWidth, middle - accessHeight / 2, accessWidth, accessHeight),
                               accessText, access, PrintKit::color(row.color));
            // The owner and purpose take what is left, shrinking a little before they are cut.
            const double detailX = x + 11 + 14 + agentColumn + 14;
            // Name column, dot, access and gaps come off the width first. With a width of 600,
            // names at 146 and access at 80, 313 are left; a very long access text would make it
            // negative, hence the floor of 0.
            const double detailWidth = std::max(0.0, x + width - accessWidth - 14 - 8 - detailX);
            const QString detailText = PageKit::text(row.detail);
            const QFont fitted = PrintKit::shrunkToFit(detail, detailText, detailWidth, 0.85);
            // Measured after the shrinking, so a smaller detail still sits on the row's middle.
            // The face goes down to 85% at most, 13.5 to about 11.5.
            const double detailHeight = PrintKit::naturalHeight(QStringLiteral("A"), fitted, 1e4);
            PrintKit::drawLine(painter, QRectF(detailX, middle - detailHeight / 2, detailWidth, detailHeight), detailText, fitted,
                               PrintKit::color(ReportInk::ink3));
            y += 34;
        }
        y += 26;
    }
    const FigurePanel panel(ReportText::answersFigures(c), ReportInk::plum, QColor(249, 239, 249), 26, 24);
    panel.paint(painter, QPointF(x, y), width);
    // Has to use the width the panel was painted at, or the practice note would not start 28 below
    // it.
    y += panel.height(width);
    if (const auto practice = ReportText::answersPractice(c))
        PageKit::paintPractice(painter, x, y + 28, width, PageKit::text(*practice));
    painter.restore();
}

} // namespace talvix
