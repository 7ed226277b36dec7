#include <algorithm>

#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"

namespace talvix {

namespace {

// The lowest point of a page's content: the footer starts below it.
constexpr double contentBottom = 1052;

} // namespace

void GapsPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    auto text = ReportText::gapsPage(content_, s_, other_, gaps_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("Competitor analysis"), PageKit::text(text.lead), ReportInk::teal);
    y += StrategyKit::paintFigurePanel(painter, y, text.figures, 0);
    const QString note = QString::fromUtf8(ReportText::gapsNote);
    // Everything but the rows, then as many rows as the page holds above its footer: a long
    // list gives way first, the competitor's on a tie being the one the reader came for.
    const auto fixed = [&](const std::string& heading, const std::optional<std::string>& none) {
        return headingHeight(PageKit::text(heading), column) + 4 + (none ? noteHeight(PageKit::text(*none), column) : 0);
    };
    const double rest = 30 + fixed(text.otherHeading, text.otherNone) + 24 + fixed(text.ownHeading, text.ownNone) + 16 +
                        noteHeight(note, column);
    const auto room = static_cast<std::size_t>(std::max(0.0, (contentBottom - y - rest) / StrategyKit::rankRowHeight));
    while (text.otherRows.size() + text.ownRows.size() > room) {
        auto& longer = text.ownRows.size() >= text.otherRows.size() ? text.ownRows : text.otherRows;
        longer.pop_back();
    }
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
    paintNote(painter, margin, y + 16, column, note);
    painter.restore();
}

} // namespace talvix
