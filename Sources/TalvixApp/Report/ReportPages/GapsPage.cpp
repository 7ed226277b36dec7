#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"

namespace talvix {

void GapsPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    const auto text = ReportText::gapsPage(content_, s_, other_, gaps_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("Competitor analysis"), PageKit::text(text.lead), ReportInk::teal);
    y += StrategyKit::paintFigurePanel(painter, y, text.figures, 0);
    const auto list = [&](double above, const std::string& heading, const std::optional<std::string>& none,
                          const std::vector<ReportText::RankRowText>& rows) {
        y += above;
        y += paintHeading(painter, margin, y, column, PageKit::text(heading)) + 4;
        if (none) y += paintNote(painter, margin, y, column, PageKit::text(*none));
        for (const auto& row : rows) {
            StrategyKit::paintRankRow(painter, margin, y, column, row);
            y += StrategyKit::rankRowHeight;
        }
    };
    list(30, text.otherHeading, text.otherNone, text.otherRows);
    list(24, text.ownHeading, text.ownNone, text.ownRows);
    paintNote(painter, margin, y + 16, column, QString::fromUtf8(ReportText::gapsNote));
    painter.restore();
}

} // namespace talvix
