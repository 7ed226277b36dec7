#include <QPainter>

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Screens/Insights/AuthorityFlowPainter.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

void AuthorityPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    const double y = PageKit::paintPart(painter, QStringLiteral("Where internal links lead"),
                                        QString::fromUtf8(ReportText::authorityLead), ReportInk::teal);
    if (c.authority) {
        // The print form is laid out narrower and scaled up, so it spans the column and, where it
        // can, fits the 800-point frame. Its type grows where a small scale would print it below
        // 7 points, and the drawing grows with it; measuring and drawing lay it out alike.
        const auto painterAt = [&](double zoom) {
            return AuthorityFlowPainter(*c.authority, true, c.numbers, ReportText::authoritySmallestText(zoom));
        };
        const double zoom =
            ReportText::authorityZoom([&](double width, double at) { return painterAt(at).height(width); });
        const AuthorityFlowPainter flow = painterAt(zoom);
        const double width = PageKit::column / zoom;
        painter.translate(PageKit::margin, y);
        painter.scale(zoom, zoom);
        flow.paint(painter, QRectF(0, 0, width, flow.height(width)), Appearance::light);
    }
    painter.restore();
}

} // namespace talvix
