/*
 * Paints the page that shows the site as a radial map. A cursor `y` runs down the page: each block
 * is placed at it and then moves it on by the block's height and gap, so the order of the steps is
 * the order on paper. First comes the coloured band, then the map surface, the note with its ring
 * sample, and last the legend in two columns. The map is painted in layers, with later ones
 * covering earlier ones.
 */
#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

namespace {

constexpr double surfaceWidth = 666;
constexpr double surfaceHeight = 560;
// Points per map unit. Half the surface height is 280, so a dot one unit below the centre lies 268
// down and keeps 12 points to the edge for its own radius.
constexpr double unit = 268;

void paintMap(QPainter& painter, const RadialMap& map, QPointF topLeft)
{
    const QPointF centre = topLeft + QPointF(surfaceWidth / 2, surfaceHeight / 2);
    // Turns map coordinates, whose origin is the centre of the surface, into painter coordinates.
    const auto at = [&](double u, double v) { return centre + QPointF(unit * u, unit * v); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const int rings = ReportText::mapRings(map.levels);
    painter.setPen(QPen(QColor(220, 232, 231), 1));
    // The rings are evenly spaced: four of them get radii 67, 134, 201 and 268. With zero rings
    // the loop does not run, so the division below is never reached.
    for (int i = 1; i <= rings; ++i) {
        const double r = unit * i / rings;
        painter.drawEllipse(centre, r, r);
    }
    if (!map.dots.empty()) {
        const auto scale = ReportText::mapScale(map.dots.size());
        // Links get a pass of their own before the dots. In a shared loop a later link would cross
        // a dot already drawn.
        for (const auto& dot : map.dots) {
            QPainterPath link;
            link.moveTo(at(dot.fromX, dot.fromY));
            // The control point is 0.84 of the midpoint, which pulls the curve towards the centre.
            // From (0.5, 0) to (0, 1) the midpoint is (0.25, 0.5) and the control point (0.21,
            // 0.42). A link that starts at the centre stays straight.
            link.quadTo(at(0.42 * (dot.x + dot.fromX), 0.42 * (dot.y + dot.fromY)), at(dot.x, dot.y));
            painter.strokePath(link, QPen(PrintKit::color(dot.color, 0.28), scale.line));
        }
        painter.setPen(Qt::NoPen);
        for (const auto& dot : map.dots) {
            painter.setBrush(PrintKit::color(dot.color));
            const double r = dot.size * 1.05 * scale.dot;
            painter.drawEllipse(at(dot.x, dot.y), r, r);
        }
        painter.setBrush(Qt::NoBrush);
        // Critical rings come after all dots so that no neighbour covers them. The brush is
        // cleared first, or each ring would be filled with the last dot's colour.
        for (const auto& dot : map.dots) {
            if (!dot.critical) continue;
            const auto ring = ReportText::criticalRing(dot.size, scale.dot);
            painter.setPen(QPen(PrintKit::color(ReportInk::critical), ring.width));
            painter.drawEllipse(at(dot.x, dot.y), ring.radius, ring.radius);
        }
    }
    // The centre disc is drawn even for a map without dots, and late enough to cover the inner
    // ends of the links.
    painter.setPen(Qt::NoPen);
    painter.setBrush(PrintKit::color(ReportInk::teal));
    painter.drawEllipse(centre, 11.55, 11.55);
    painter.restore();
}

} // namespace

void MapPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    const auto& map = plan_.map();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("How the site is built"), PageKit::text(ReportText::mapLead(c)),
                                  ReportInk::teal);
    const double x = PageKit::margin;
    const double width = PageKit::column;
    // The surface reaches 14 points up into the space under the band.
    paintMap(painter, map, QPointF(x, y - 14));
    // Takes back the 14 points of the upward shift, so the key starts 550 below the old `y`.
    y += -14 + surfaceHeight + 4;

    // The key: a sample of the red ring beside the note, the pair centred on the column.
    const QString note = PageKit::text(ReportText::mapNote(c, map));
    // 20 points are kept for the ring sample and its gap. A longer note is held to the remaining
    // width and wraps.
    const double noteWidth = std::min(PrintKit::lineWidth(note, PrintKit::face(12)) + 1, width - 20);
    const double noteHeight = PageKit::noteHeight(note, noteWidth);
    const double keyHeight = std::max(12.0, noteHeight);
    const double keyLeft = x + (width - 20 - noteWidth) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(PrintKit::color(ReportInk::critical), 2));
    // The 2-point pen reaches 1 point outside this rectangle, so the ring covers 12 points from
    // `keyLeft`, the same 12 that `keyHeight` has as its minimum.
    painter.drawEllipse(QRectF(keyLeft + 1, y + keyHeight / 2 - 5, 10, 10));
    painter.restore();
    PageKit::paintNote(painter, keyLeft + 20, y + (keyHeight - noteHeight) / 2, noteWidth, note);
    y += keyHeight + 22;

    // The sections in two columns, the left one taking the odd entry.
    const auto rows = ReportText::legendRows(map.legend.size());
    const double columnWidth = (width - 50) / 2;
    const QFont name = PrintKit::face(14.5);
    const QFont count = PrintKit::face(14.5, QFont::DemiBold);
    const double lineHeight = PrintKit::naturalHeight(QStringLiteral("A"), name, 1e4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t k = 0; k < map.legend.size(); ++k) {
        const auto& entry = map.legend[k];
        const double left = x + (k < rows ? 0 : columnWidth + 50);
        // Rows are 31 apart and this is the middle of one. With four rows, entry 5 is in the right
        // column at row 1, so its middle is 46.5 below `y`. The test on `rows` avoids a modulo by
        // zero.
        const double middle = y + 31 * static_cast<double>(rows ? k % rows : 0) + 15.5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(PrintKit::color(entry.color));
        painter.drawEllipse(QRectF(left, middle - 6, 12, 12));
        // The count is measured before the name is drawn, because the name gets only the width
        // that the dot, the count and the gaps leave over.
        const TabularLine number(PageKit::text(c.count(entry.count)), count);
        number.paint(painter, QRectF(left + columnWidth - number.width(), middle - number.height() / 2, number.width(), number.height()),
                     PrintKit::color(ReportInk::ink));
        PrintKit::drawLine(painter, QRectF(left + 12 + 11, middle - lineHeight / 2, columnWidth - 12 - 11 - number.width() - 11, lineHeight),
                           PageKit::text(entry.name), name, PrintKit::color(ReportInk::ink), Qt::AlignLeft, Qt::ElideMiddle);
    }
    painter.restore();
    painter.restore();
}

} // namespace talvix
