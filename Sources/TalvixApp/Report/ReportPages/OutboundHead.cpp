/*
 * Measures and paints the head of the outbound links list with one routine: `layout` walks the
 * same steps with or without a painter, so a height and a painting at the same width agree.
 */
#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixCore/Screens/Report/DataPageText.h"

namespace talvix {

double OutboundHead::height(double width) const { return layout(nullptr, width); }

// Painting uses the page width, so `height` has to be asked with that width to match it.
void OutboundHead::paint(QPainter& painter) const { layout(&painter, PageKit::pageWidth); }

double OutboundHead::layout(QPainter* painter, double width) const
{
    using namespace PageKit;
    const auto text = ReportText::outboundHead(content_, report_);
    const QString title = QStringLiteral("Links to other websites");
    const QString summary = PageKit::text(text.summary);
    // The band starts at 0, so its height is also the `y` of its lower edge, whichever branch
    // gives it.
    double y = painter ? paintBand(*painter, 0, title, summary, ReportInk::teal) : bandHeight(title, summary);
    const double inner = width - 2 * margin;
    y += 36;
    const QString marked = QStringLiteral("How the links are marked");
    if (painter) paintHeading(*painter, margin, y, inner, marked);
    y += headingHeight(marked, inner) + 14;
    const SplitBar bar(text.marking, content_.numbers);
    if (painter) bar.paint(*painter, QPointF(margin, y), inner);
    // Every advance stays outside the painter test. One made only while painting would make the
    // measured height too small.
    y += bar.height(inner) + 18;
    const QString check = PageKit::text(text.check);
    if (painter) paintNote(*painter, margin, y, inner, check);
    y += noteHeight(check, inner) + 34;
    const QString heading = PageKit::text(text.listHeading);
    if (painter) paintHeading(*painter, margin, y, inner, heading);
    return y + headingHeight(heading, inner) + 8;
}

} // namespace talvix
