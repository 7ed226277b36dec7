/*
 * Draws the funnel page: the funnel with labelled bands on the left, an entry for each stage
 * beside it, then a key when there is a second site, the dead ends and a closing note. The wording
 * comes ready from ReportText::funnelPage, and this code decides only where it goes. The drawing
 * calls back for each band's label, and funnelfigures::labelPlace says whether that label goes on
 * the bar or next to it. One y runs down the page, so a block that grows moves those under it.
 */
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixApp/Studio/FunnelDrawing.h"
#include "TalvixCore/Screens/Report/StrategyPageText.h"
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"

namespace talvix {

namespace {

// Measures on PrintKit's device so that line heights suit the printed page. The cast is needed
// because QFontMetricsF takes a non-const device.
double lineHeight(const QFont& font)
{
    return QFontMetricsF(font, const_cast<QPaintDevice*>(&PrintKit::measureDevice())).height();
}

// The entry beside the funnel for one stage; returns its height.
double paintStage(QPainter& painter, double x, double y, double width, const ReportText::FunnelStageText& stage)
{
    // The entries point into stage and are used only within this call. A stage with no onward text
    // gives a null pointer, which the loop skips without leaving a gap.
    const struct {
        const std::string* text;
        QFont font;
        InkColor color;
        bool tabular;
    } lines[] = {
        {&stage.title, PrintKit::face(15, QFont::DemiBold), ReportInk::ink, false},
        {&stage.detail, PrintKit::face(12), ReportInk::ink3, false},
        {&stage.pages, PrintKit::face(13, QFont::DemiBold), ReportInk::ink, true},
        {stage.onward ? &*stage.onward : nullptr, PrintKit::face(12.5), ReportInk::teal, false},
    };
    double at = y;
    for (const auto& line : lines) {
        if (!line.text) continue;
        // The gap of 3 goes between lines only: at still equals y for the first one, so the
        // returned height has no space above or below.
        if (at > y) at += 3;
        const QRectF rect(x, at, width, lineHeight(line.font));
        if (line.tabular)
            TabularLine(PageKit::text(*line.text), line.font).fitted(width, 1).paint(painter, rect, PrintKit::color(line.color));
        else
            PrintKit::drawLine(painter, rect, PageKit::text(*line.text), line.font, PrintKit::color(line.color));
        at += lineHeight(line.font);
    }
    return at - y;
}

} // namespace

void FunnelPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    const auto text = ReportText::funnelPage(content_, s_, other_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("The funnel"), PageKit::text(text.lead), ReportInk::teal);

    FunnelDrawing drawing;
    drawing.fills = text.fills;
    drawing.rival = text.rival;
    drawing.color = PrintKit::color(ReportInk::teal);
    drawing.rivalColor = PrintKit::color(ReportInk::indigo);
    drawing.gap = 8;
    drawing.progress = 1;
    drawing.shadow = false;
    drawing.flat = true;
    const QFont bandName = PrintKit::face(16, QFont::Bold);
    const QFont bandFigures = PrintKit::face(12.5);
    // Labels are placed against this site's own bars; the rival's outline plays no part in the
    // choice.
    const auto you = funnelfigures::Side::of(s_);
    drawing.paint(painter, QRectF(margin, y, 380, 352), [&](QPainter& p, int band, const QRectF& cell) {
        // The band number is used directly as an index, so text.stages needs an entry for each
        // band the drawing asks about.
        const auto& stage = text.stages[static_cast<std::size_t>(band)];
        const QString name = PageKit::text(stage.band);
        const TabularLine figures(PageKit::text(stage.bandFigures), bandFigures);
        // Both lines share one width, so they are placed together on the same side of the bar: a
        // name of 61.2 and figures of 80.4 ask for 82.
        const double width = std::ceil(std::max(PrintKit::lineWidth(name, bandName), figures.width())) + 1;
        const auto place = funnelfigures::labelPlace(band, you, cell.left(), cell.width(), width);
        const QColor ink = place.onBar ? QColor(Qt::white) : PrintKit::color(ReportInk::ink);
        // A label beside the bar is aligned towards it, so one on the right starts at its left
        // edge and one on the left ends at its right edge.
        const auto align = place.side == funnelfigures::LabelPlace::Side::centre      ? Qt::AlignHCenter
                           : place.side == funnelfigures::LabelPlace::Side::rightOfBar ? Qt::AlignLeft
                                                                                       : Qt::AlignRight;
        const double height = lineHeight(bandName) + 2 + lineHeight(bandFigures);
        const double top = cell.center().y() - height / 2;
        const double left = place.span.left;
        PrintKit::drawLine(p, QRectF(left, top, place.span.width, lineHeight(bandName)), name, bandName, ink, align);
        figures.paint(p, QRectF(left, top + lineHeight(bandName) + 2, place.span.width, lineHeight(bandFigures)), ink, align);
    });

    const double listX = margin + 380 + 30;
    double list = y + 8;
    for (std::size_t k = 0; k < text.stages.size(); ++k) {
        if (k) list += 22;
        list += paintStage(painter, listX, list, margin + column - listX, text.stages[k]);
    }
    // Whatever follows starts below the taller of the funnel, 352 high, and the list of stages.
    y = std::max(y + 352, list);

    if (other_) {
        y += 14;
        const QFont keyFont = PrintKit::face(12);
        const double keyHeight = std::max(11.0, lineHeight(keyFont));
        double at = margin;
        // Each call draws at the current position and then moves at past the name and a gap of 20,
        // so the order of calls is the order in the key. The width stops at the end of the column,
        // which keeps a long site name inside the page.
        const auto name = [&](const std::string& site) {
            const QString shown = PageKit::text(site);
            const double width = std::min(PrintKit::lineWidth(shown, keyFont) + 1, margin + column - at);
            PrintKit::drawLine(painter, QRectF(at, y + (keyHeight - lineHeight(keyFont)) / 2, width, lineHeight(keyFont)), shown,
                               keyFont, PrintKit::color(ReportInk::ink));
            at += width + 20;
        };
        PrintKit::fillRounded(painter, QRectF(at, y + (keyHeight - 11) / 2, 11, 11), 2, PrintKit::color(ReportInk::teal));
        at += 11 + 6;
        name(s_.site);
        // The inner save and restore keep the dashed pen and empty brush from reaching the blocks
        // below.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPen dashed(PrintKit::color(ReportInk::indigo), 1.5);
        // Qt counts dashes in pen widths, so dividing by 1.5 gives strokes of 3 and gaps of 2 on
        // the page.
        dashed.setDashPattern({3 / 1.5, 2 / 1.5});
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        // The pen of 1.5 adds 0.75 on each side of the 9.5 square, which makes it 11 across, the
        // same as the filled one.
        painter.drawRoundedRect(QRectF(at + 0.75, y + (keyHeight - 11) / 2 + 0.75, 9.5, 9.5), 2, 2);
        painter.restore();
        at += 11 + 6;
        name(other_->site);
        y += keyHeight;
    }

    y += 26;
    y += paintHeading(painter, margin, y, column, PageKit::text(text.deadEndHeading)) + 6;
    if (text.deadEnds.empty()) y += paintNote(painter, margin, y, column, QString::fromUtf8(ReportText::noDeadEnds));
    const QFont address = PrintKit::monoFace(12.5);
    const QFont stageFont = PrintKit::face(12);
    for (const auto& end : text.deadEnds) {
        // Each dead end takes a row of 26, and both texts are centred on its middle because their
        // fonts differ in height.
        const double middle = y + 13;
        const QString stage = PageKit::text(end.stage);
        const double stageWidth = PrintKit::lineWidth(stage, stageFont) + 1;
        // The stage is measured first and the address gets the rest, less a gap of 14. A long
        // address loses its middle, so its start and end stay readable.
        PrintKit::drawLine(painter, QRectF(margin, middle - lineHeight(address) / 2, column - stageWidth - 14, lineHeight(address)),
                           PageKit::text(end.address), address, PrintKit::color(ReportInk::ink), Qt::AlignLeft,
                           Qt::ElideMiddle);
        PrintKit::drawLine(painter, QRectF(margin + column - stageWidth, middle - lineHeight(stageFont) / 2, stageWidth,
                                           lineHeight(stageFont)),
                           stage, stageFont, PrintKit::color(ReportInk::ink3), Qt::AlignRight);
        y += 26;
    }
    paintNote(painter, margin, y + 14, column, PageKit::text(text.note));
    painter.restore();
}

} // namespace talvix
