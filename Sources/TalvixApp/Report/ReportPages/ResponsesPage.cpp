/*
 * Paints the responses page: two full-width split bars, one below the other, then two bar charts
 * side by side and a note. Two local lambdas do the repeated work, and they treat the shared y
 * differently: splitBlock moves it down itself, while barsColumn only reports its height.
 */
#include <algorithm>

#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixCore/Screens/Overview/ColumnsFigures.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {

void ResponsesPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("Responses and indexing"), PageKit::text(ReportText::responsesLead(c)),
                                  ReportInk::ocean);
    const double x = PageKit::margin;
    const double width = PageKit::column;
    // Captures y by reference and leaves it at the bottom of the block, so the order of the calls
    // is the order on the page; the gap of 40 between blocks is added outside.
    const auto splitBlock = [&](const QString& heading, std::vector<ReportText::Slice> slices) {
        y += PageKit::paintHeading(painter, x, y, width, heading) + 14;
        const SplitBar bar(std::move(slices), c.numbers);
        bar.paint(painter, QPointF(x, y), width);
        y += bar.height(width);
    };
    splitBlock(QStringLiteral("What the server answered, for every address"), ReportText::responseSlices(c.report));
    y += 40;
    splitBlock(QStringLiteral("Can search engines index it?"), ReportText::indexSlices(c.report));
    y += 40;

    // With the 666 column this gives (666 - 48) / 2 = 309 for each chart; the right one starts at
    // 64 + 309 + 48 = 421 and ends at 730, the column's edge.
    const double columnWidth = (width - 48) / 2;
    const auto barsColumn = [&](double left, const QString& heading, std::vector<Distribution> values, InkColor color) {
        const double top = y + PageKit::paintHeading(painter, left, y, columnWidth, heading) + 10;
        const Bars bars(std::move(values), color, c.numbers);
        bars.paint(painter, QPointF(left, top), columnWidth);
        // Returns heading, gap and bars together, measured from y, and leaves y alone so that the
        // second chart starts level with the first.
        return top + bars.height(columnWidth) - y;
    };
    const double left = barsColumn(x, QStringLiteral("Clicks from the start page"),
                                   ColumnsFigures::grouped(c.report.depths, 10), ReportInk::ocean);
    const double right = barsColumn(x + columnWidth + 48, QStringLiteral("Server response, in ms"),
                                    ColumnsFigures::shown(c.report.responseBuckets, c.numbers), ReportInk::sky);
    // The taller chart decides where the note goes: heights of 180 and 150 move y by 180 + 24 =
    // 204.
    y += std::max(left, right) + 24;
    PageKit::paintNote(painter, x, y, width, PageKit::text(ReportText::responsesNote(c)));
    painter.restore();
}

} // namespace talvix
