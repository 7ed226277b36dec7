/*
 * Measures, hit-tests and paints the authority flow report: a findings card, a flow diagram and a
 * table of sections. One layout per width supplies the rectangles for painting and for finding the
 * section under a point, so the two agree. Coordinates start at the report's own top left corner;
 * the paint methods translate to the target rectangle, and callers of the hit tests must pass
 * points in the same space. Text heights are measured by the routine that draws the text, called
 * without a painter, so each measuring method must mirror the steps of its paint method. The
 * cached path keeps the parts that ignore hovering in an image and lays the highlight and bands
 * over it.
 */
#include "TalvixApp/Screens/Insights/AuthorityFlowPainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include <cmath>

#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {

namespace {

namespace paint = insightpaint;

// Separates the findings card from what follows, and the diagram from the table, whether they
// stand side by side or stacked.
constexpr double barGap = 14;
// The table's narrowest width; it grows to fit its section names, up to half the screen.
constexpr double tableWidth = 380;
// Beside its table the diagram keeps at least this much room for its bars and both label columns.
constexpr double leastDiagramWidth = 520;
// These widths enter the table's total in makeLayout and the column positions in paintTable. A
// change to the columns has to be made in both places.
constexpr double pagesColumn = 46;
constexpr double weightColumn = 48;
constexpr double cellSpacing = 8;

const char* findingsNote = "Authority here is internal PageRank: how this site\u2019s own links spread importance between "
                           "its pages. Backlinks from other sites aren\u2019t included.";
// Below this weight a section is starved of the authority its pages would earn.
constexpr double starvedWeight = 0.6;

// The two sets in sizes fill this by position, so the order of the fields matters: on screen 14 is
// findingsPadding and 13.5 is findingText.
struct Sizes {
    double findingsPadding, findingText, findingsNoteSize, tablePadding, header, authority, row, rowPadding, note,
        diagramPadding, drawing, labelName, labelShare, diagramHeader;
};
// The print's type is raised to `smallest` where it would be smaller, so that a page that
// scales the drawing down still prints it legibly.
Sizes sizes(bool printing, double smallest)
{
    static const Sizes screen{14, 13.5, 11.5, 16, 11, 110, 11.5, 6, 11, 16, flowdiagram::screenHeight, 11, 10, 9.5};
    static const Sizes print{10, 10, 8.5, 10, 8, 60, 8.5, 3, 7.5, 10, flowdiagram::printHeight, 8, 7.5, 9.5};
    if (!printing) return screen;
    // Works on a copy, so the shared print set stays as it is. With a smallest size of 9, row goes
    // from 8.5 to 9 and labelShare from 7.5 to 9, while findingText stays at 10. Paddings, the
    // authority column and the drawing height are not raised.
    Sizes raised = print;
    for (double* text : {&raised.findingText, &raised.findingsNoteSize, &raised.header, &raised.row, &raised.note,
                         &raised.labelName, &raised.labelShare, &raised.diagramHeader})
        *text = std::max(*text, smallest);
    return raised;
}

// Print takes a fixed near-white whatever the appearance; the screen colour follows it.
QColor panelFill(bool printing, Appearance appearance)
{
    return printing ? QColor::fromRgbF(0.985, 0.985, 0.985) : Studio::redSurface.panel.resolve(appearance);
}

void paintPanel(QPainter& painter, const QRectF& card, bool printing, Appearance appearance)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(panelFill(printing, appearance));
    painter.drawPath(Studio::continuousRect(card, 14));
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    // The outline is inset for its 1 unit pen and its radius adjusted to match, so that the stroke
    // follows the edge of the fill.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(card, 1), Studio::radiusForStroke(14, 1)));
}

} // namespace

AuthorityFlowPainter::AuthorityFlowPainter(AuthorityFlow flow, bool printing, std::locale numbers, double smallestText)
    : flow_(std::move(flow)), printing_(printing), numbers_(std::move(numbers)), smallestText_(smallestText)
{
}

std::string AuthorityFlowPainter::weightText(double weight, const std::locale& locale)
{
    return decimalNumber(weight, 1, locale) + "\u00D7";
}

// The limit in the text comes from starvedWeight, the constant that weightColour tests, so the
// note and the colours stay in step.
QString AuthorityFlowPainter::tableNote() const
{
    return qtText(
        "Weight compares a section\u2019s share of authority with its share of pages: above 1\u00D7 it\u2019s "
        "favoured by internal links, below " +
        weightText(starvedWeight, numbers_) + " it\u2019s starved.");
}

// Both limits belong to the upper side: 1.2 gives ok and 1.19 gives ink2; 0.6 still gives ink2 and
// 0.59 gives warning.
DynamicColor AuthorityFlowPainter::weightColour(double weight)
{
    if (weight >= 1.2) return Studio::ok;
    if (weight < starvedWeight) return Studio::warning;
    return Studio::ink2;
}

// Bars, bands and table swatches all get their colour here, which ties a section's row to its bar.
// The slot is used as an index with no range check, so colourSlot must return one that the palette
// has.
QColor AuthorityFlowPainter::sectionColour(const std::string& name, const AuthorityFlow& flow)
{
    return QColor::fromRgb(flowdiagram::palette[std::size_t(flowdiagram::colourSlot(name, flow))]);
}

std::string AuthorityFlowPainter::rowTip(const AuthorityFlow::Section& section, const std::locale& locale)
{
    return counted(section.pages, "page", locale) + ". Strongest page: " + Studio::path(section.topPage) +
           ". Receives " + std::to_string(roundedPercent(section.inflow)) +
           "% of all authority from other sections, sends " + std::to_string(roundedPercent(section.outflow)) + "%.";
}

// Mirrors paintFindings: 15 units of indent for the bullet and 8 below each finding. On screen,
// two findings 16 high and a note 14 high give 14 + 24 + 24 + 14 + 14 = 90.
double AuthorityFlowPainter::findingsHeight(double width) const
{
    const auto size = sizes(printing_, smallestText_);
    const double inner = width - 2 * size.findingsPadding;
    double height = size.findingsPadding;
    for (const auto& finding : flow_.findings)
        height += paint::wrapped(nullptr, {}, inner - 15, qtText(finding), paint::text(size.findingText), {}) + 8;
    height += paint::wrapped(nullptr, {}, inner, findingsNote, paint::text(size.findingsNoteSize), {});
    return height + size.findingsPadding;
}

// Adds up the padding, header, rows and wrapped note as makeLayout and paintTable place them. On
// screen, a header of 14, five rows of 26 and a note of 28 give 16 + 14 + 6 + 130 + 8 + 28 + 16 =
// 218.
double AuthorityFlowPainter::tableHeight(double width) const
{
    const auto size = sizes(printing_, smallestText_);
    const double rowHeight = paint::lineHeight(paint::mono(size.row)) + 2 * size.rowPadding;
    return size.tablePadding + paint::lineHeight(paint::text(size.header)) + 6 +
           rowHeight * double(flow_.sections.size()) + 8 +
           paint::wrapped(nullptr, {}, width - 2 * size.tablePadding, tableNote(), paint::text(size.note), {}) +
           size.tablePadding;
}

// Keeps the layout of the last width asked for, so that repeated hit tests and repaints do not
// measure text again. The returned reference ends when another width is asked for, so don't hold
// it across such a call.
const AuthorityFlowPainter::Layout& AuthorityFlowPainter::layout(double width) const
{
    if (!laid_ || laid_->first != width) laid_.emplace(width, makeLayout(width));
    return laid_->second;
}

// Places the cards from the top down, then derives the row and label rectangles from them. The
// diagram's own geometry comes from flowdiagram::Layout, relative to the drawing area.
AuthorityFlowPainter::Layout AuthorityFlowPainter::makeLayout(double width) const
{
    const auto size = sizes(printing_, smallestText_);
    Layout made;
    made.findings = QRectF(0, 0, width, findingsHeight(width));
    const double top = made.findings.bottom() + barGap;
    const double header = paint::lineHeight(paint::text(size.diagramHeader, QFont::DemiBold));
    const double diagramHeight = 2 * size.diagramPadding + header + 8 + size.drawing;
    // The name column is what the table has left beside its figures: a name shortened while
    // the diagram has room to spare reads worse than a slightly narrower diagram.
    const double figures = 2 * size.tablePadding + 14 + cellSpacing + pagesColumn + cellSpacing + 8 + size.authority +
                           cellSpacing + weightColumn;
    double names = 0;
    for (const auto& section : flow_.sections)
        names = std::max(names, paint::width(qtText(section.name), paint::mono(size.row)));
    // On screen at a width of 1200, names 150 wide give 433, names 50 wide are raised to 380 and
    // names 400 wide are cut to 600. The upper limit is itself at least tableWidth, because
    // std::clamp needs a low bound that is not above the high one, and half of 700 would be just
    // 350.
    const double table = std::clamp(std::ceil(figures + names + 1), tableWidth, std::max(tableWidth, width / 2));
    // In a narrow window the table goes under the diagram, as on paper, so that the diagram's
    // labels keep room for the sections' names.
    if (printing_ || width - table - barGap < leastDiagramWidth) {
        made.diagram = QRectF(0, top, width, diagramHeight);
        made.table = QRectF(0, made.diagram.bottom() + barGap, width, tableHeight(width));
    } else {
        const double diagramWidth = std::max(0.0, width - table - barGap);
        // The height is measured at the table's final width, since the note wraps to it.
        made.table = QRectF(width - table, top, table, tableHeight(table));
        made.diagram = QRectF(0, top, diagramWidth, diagramHeight);
    }
    // The header line and the 8 below it are the same amounts that went into diagramHeight. The
    // width is held at zero when the padding is wider than the card.
    made.drawing = QRectF(made.diagram.left() + size.diagramPadding, made.diagram.top() + size.diagramPadding + header + 8,
                          std::max(0.0, made.diagram.width() - 2 * size.diagramPadding), size.drawing);
    // The design's spacing of labels, grown in step with raised type so that they stay apart.
    const double labelGap = (printing_ ? flowdiagram::printLabelGap : flowdiagram::screenLabelGap) *
                            (size.labelName + size.labelShare) /
                            (sizes(printing_, 0).labelName + sizes(printing_, 0).labelShare);
    made.flow = flowdiagram::Layout::of(flow_, made.drawing.width(), made.drawing.height(), labelGap);
    // Side by side, the taller card decides; stacked, it is the table, which is lower.
    made.height = std::max(made.diagram.bottom(), made.table.bottom());

    const double rowHeight = paint::lineHeight(paint::mono(size.row)) + 2 * size.rowPadding;
    double y = made.table.top() + size.tablePadding + paint::lineHeight(paint::text(size.header)) + 6;
    // One rectangle per section in the order of flow_.sections, because paintTable pairs the two
    // lists by index. The height per row must match the one in tableHeight.
    for (const auto& section : flow_.sections) {
        made.rows.emplace_back(section.name, QRectF(made.table.left() + size.tablePadding, y,
                                                    made.table.width() - 2 * size.tablePadding, rowHeight));
        y += rowHeight;
    }
    // Label hit areas: the two text lines, not the whole box.
    const double column = made.flow.column;
    const auto nameFont = paint::mono(size.labelName, QFont::Medium);
    const auto shareFont = paint::mono(size.labelShare);
    const double labelHeight = paint::lineHeight(nameFont) + paint::lineHeight(shareFont);
    for (const bool left : {true, false}) {
        const auto& positions = left ? made.flow.leftLabels : made.flow.rightLabels;
        const auto& shares = left ? made.flow.outShares : made.flow.inShares;
        // Each area hugs its text on the side that faces the bars, 8 units short of the column's
        // edge. With a column of 110, a left label 60 wide starts at 110 - 8 - 60 = 42 from the
        // drawing's left. Longer text is capped at the width of the label box.
        for (const auto& [name, centre] : positions) {
            const auto share = shares.count(name) ? shares.at(name) : 0.0;
            const double textWidth =
                std::min(column - 8, std::max(paint::width(qtText(name), nameFont),
                                              paint::width(qtText(wholePercent(share)), shareFont)));
            const double x = left ? made.drawing.left() + (column - 8) - textWidth
                                  : made.drawing.right() - (column - 8);
            made.labels.emplace_back(name,
                                     QRectF(x, made.drawing.top() + centre - labelHeight / 2, textWidth, labelHeight));
        }
    }
    return made;
}

double AuthorityFlowPainter::height(double width) const
{
    // The 200 is the height of the strip in which paint centres its message for an empty flow.
    if (flow_.sections.empty()) return 200;
    return layout(width).height;
}

// Looks at the diagram's labels first and then at the table rows, so either one can name the
// hovered section. Bars and bands are not tested.
std::optional<std::string> AuthorityFlowPainter::sectionAt(QPointF point, double width) const
{
    if (flow_.sections.empty()) return std::nullopt;
    const auto& made = layout(width);
    for (const auto& [name, rect] : made.labels)
        if (rect.contains(point)) return name;
    for (const auto& [name, rect] : made.rows)
        if (rect.contains(point)) return name;
    return std::nullopt;
}

// The diagram's card in layout coordinates, or a null rectangle when there are no sections.
QRectF AuthorityFlowPainter::diagramCard(double width) const
{
    if (flow_.sections.empty()) return {};
    return layout(width).diagram;
}

// Looks at the table rows alone, so a point on a diagram label gives nothing here.
std::optional<std::string> AuthorityFlowPainter::rowAt(QPointF point, double width) const
{
    if (flow_.sections.empty()) return std::nullopt;
    for (const auto& [name, rect] : layout(width).rows)
        if (rect.contains(point)) return name;
    return std::nullopt;
}

// Each step down must equal the one in findingsHeight, or the text would run past the card or
// leave a gap at its bottom.
void AuthorityFlowPainter::paintFindings(QPainter& painter, const QRectF& card, Appearance appearance) const
{
    const auto size = sizes(printing_, smallestText_);
    QColor fill = Studio::red.soft.resolve(appearance);
    fill.setAlphaF(fill.alphaF() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(Studio::continuousRect(card, 12));
    const double inner = card.width() - 2 * size.findingsPadding;
    double y = card.top() + size.findingsPadding;
    const auto font = paint::text(size.findingText);
    const double ascent = QFontMetricsF(font).ascent();
    for (const auto& finding : flow_.findings) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::red.accent.resolve(appearance));
        // The dot is placed from the ascent of the first line, so it stays beside that line when
        // the finding wraps.
        painter.drawEllipse(QPointF(card.left() + size.findingsPadding + 3, y + ascent - 4), 3, 3);
        // The wrapped text returns the height it took, which moves the next finding down by that
        // much plus 8.
        y += paint::wrapped(&painter, QPointF(card.left() + size.findingsPadding + 15, y), inner - 15, qtText(finding),
                            font, Studio::ink.resolve(appearance)) +
             8;
    }
    paint::wrapped(&painter, QPointF(card.left() + size.findingsPadding, y), inner, findingsNote,
                   paint::text(size.findingsNoteSize), Studio::ink3.resolve(appearance));
}

// Paints the card, its headings, the labels and their leader lines. Bars and bands are left to
// paintBands because they change with the hovered section, which lets this part be kept in an
// image.
void AuthorityFlowPainter::paintDiagram(QPainter& painter, const Layout& made, Appearance appearance) const
{
    const auto size = sizes(printing_, smallestText_);
    paintPanel(painter, made.diagram, printing_, appearance);
    QFont header = paint::text(size.diagramHeader, QFont::DemiBold);
    header.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QRectF headerRow(made.drawing.left(), made.diagram.top() + size.diagramPadding, made.drawing.width(),
                           paint::lineHeight(header));
    const auto ink3 = Studio::ink3.resolve(appearance);
    paint::line(painter, headerRow, QStringLiteral("FROM"), header, ink3);
    paint::line(painter, headerRow, QStringLiteral("TO"), header, ink3, Qt::AlignRight | Qt::AlignVCenter);

    const auto& geometry = made.flow;
    const auto nameFont = paint::mono(size.labelName, QFont::Medium);
    const auto shareFont = paint::mono(size.labelShare);
    const double nameHeight = paint::lineHeight(nameFont);
    // A label that its neighbours kept off its bar is tied to it by a thin line across the barGap.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink3, 0.75));
    for (const bool left : {true, false}) {
        const auto& positions = left ? geometry.leftLabels : geometry.rightLabels;
        for (const auto& [name, end] : left ? geometry.leftLeaders : geometry.rightLeaders) {
            // Each leader starts 6 units outside the bars' edge at the label's height and ends on
            // that edge at the height the geometry gives. The at call throws on an unknown name,
            // so each leader needs a label with the same name on its side.
            const double from = left ? made.drawing.left() + geometry.column - 6 : made.drawing.right() - geometry.column + 6;
            const double to = left ? made.drawing.left() + geometry.column : made.drawing.right() - geometry.column;
            painter.drawLine(QPointF(from, made.drawing.top() + positions.at(name)), QPointF(to, made.drawing.top() + end));
        }
    }
    painter.restore();
    for (const bool left : {true, false}) {
        const auto& positions = left ? geometry.leftLabels : geometry.rightLabels;
        const auto& shares = left ? geometry.outShares : geometry.inShares;
        const auto align = (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        for (const auto& [name, centre] : positions) {
            // The box ends 8 units before the bars, the same margin as in the hit areas of
            // makeLayout, and is not allowed to go negative in a narrow drawing.
            const double boxWidth = std::max(0.0, geometry.column - 8);
            const double x = left ? made.drawing.left() : made.drawing.right() - boxWidth;
            // The name and share lines are centred together on the label's position. With a centre
            // of 100 and lines of 13 and 12, the name starts at 87.5 and the share at 100.5.
            const double top = made.drawing.top() + centre - (nameHeight + paint::lineHeight(shareFont)) / 2;
            // A path keeps its ends; a name ("Other sections") its start.
            paint::line(painter, QRectF(x, top, boxWidth, nameHeight), qtText(name), nameFont,
                        Studio::ink.resolve(appearance), align, name.starts_with('/') ? Qt::ElideMiddle : Qt::ElideRight);
            paint::line(painter, QRectF(x, top + nameHeight, boxWidth, paint::lineHeight(shareFont)),
                        qtText(wholePercent(shares.count(name) ? shares.at(name) : 0.0)), shareFont, ink3, align);
        }
    }
}

// Draws the bands and then the bars on top. After the translation, the geometry's coordinates can
// be used as they are.
void AuthorityFlowPainter::paintBands(QPainter& painter, const Layout& made,
                                      const std::optional<std::string>& hover) const
{
    const auto& geometry = made.flow;
    painter.save();
    painter.translate(made.drawing.topLeft());
    for (const auto& band : geometry.bands) {
        QPainterPath shape;
        shape.moveTo(geometry.x0, band.y0);
        // Both control points lie at xm, one at the starting height and one at the ending height,
        // so the curve leaves and arrives horizontally. The lower edge runs back along the same
        // curve, shifted down by the thickness.
        shape.cubicTo(geometry.xm, band.y0, geometry.xm, band.y1, geometry.x1, band.y1);
        shape.lineTo(geometry.x1, band.y1 + band.thickness);
        shape.cubicTo(geometry.xm, band.y1 + band.thickness, geometry.xm, band.y0 + band.thickness, geometry.x0,
                      band.y0 + band.thickness);
        shape.closeSubpath();
        const bool active = flowdiagram::active(band, hover);
        QColor start = sectionColour(band.from, flow_), end = sectionColour(band.to, flow_);
        // Bands that are not active for the hovered section fade instead of vanishing, so the
        // whole flow remains faintly visible. The end colour is weaker than the start colour in
        // both cases.
        start.setAlphaF(active ? 0.5 : 0.08);
        end.setAlphaF(active ? 0.32 : 0.05);
        QLinearGradient gradient(geometry.x0, 0, geometry.x1, 0);
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawPath(shape);
    }
    for (const bool left : {true, false}) {
        for (const auto& [name, span] : left ? geometry.left : geometry.right) {
            // The right bars mirror the left ones: each side keeps one label column between the
            // bars and the drawing's edge.
            const double x = left ? geometry.column : geometry.width - geometry.column - flowdiagram::barWidth;
            painter.setBrush(sectionColour(name, flow_));
            // A very small section still gets a visible bar: a span of 0.4 is drawn 2 high.
            painter.drawPath(Studio::continuousRect(QRectF(x, span.top, flowdiagram::barWidth, std::max(span.height, 2.0)), 3));
        }
    }
    painter.restore();
}

// Tints the hovered section's table row. A hovered name that has no row in the table paints
// nothing.
void AuthorityFlowPainter::paintHighlight(QPainter& painter, const Layout& made, Appearance appearance,
                                          const std::optional<std::string>& hover) const
{
    if (!hover) return;
    for (const auto& [name, rect] : made.rows)
        if (name == *hover) painter.fillRect(rect, Studio::redSurface.selection.resolve(appearance));
}

void AuthorityFlowPainter::paintTable(QPainter& painter, const Layout& made, Appearance appearance) const
{
    const auto size = sizes(printing_, smallestText_);
    paintPanel(painter, made.table, printing_, appearance);
    // Columns are placed from the right edge inwards, and the name takes what is left. On screen,
    // a table 380 wide has weight at 316, authority at 198 and pages at 136 from its left edge;
    // the name runs from 30 to 128, the 98 units left by the 282 in makeLayout.
    const double left = made.table.left() + size.tablePadding;
    const double right = made.table.right() - size.tablePadding;
    const double weightLeft = right - weightColumn;
    const double authorityLeft = weightLeft - cellSpacing - size.authority;
    const double pagesLeft = authorityLeft - 8 - cellSpacing - pagesColumn;
    const auto headerFont = paint::text(size.header, QFont::Medium);
    const double headerTop = made.table.top() + size.tablePadding;
    const QColor ink3 = Studio::ink3.resolve(appearance);
    const double headerHeight = paint::lineHeight(headerFont);
    paint::line(painter, QRectF(left, headerTop, pagesLeft - cellSpacing - left, headerHeight), QStringLiteral("Section"),
                headerFont, ink3);
    paint::line(painter, QRectF(pagesLeft, headerTop, pagesColumn, headerHeight), QStringLiteral("Pages"), headerFont, ink3,
                Qt::AlignRight | Qt::AlignVCenter);
    paint::line(painter, QRectF(authorityLeft, headerTop, size.authority, headerHeight), QStringLiteral("Authority"),
                headerFont, ink3);
    paint::line(painter, QRectF(weightLeft, headerTop, weightColumn, headerHeight), QStringLiteral("Weight"), headerFont,
                ink3, Qt::AlignRight | Qt::AlignVCenter);

    // The small start value keeps the division for the meter defined when every section's
    // authority is zero.
    double highest = 0.0001;
    for (const auto& section : flow_.sections)
        highest = std::max(highest, section.authority);
    const auto rowFont = paint::mono(size.row);
    const auto strongFont = paint::mono(size.row, QFont::Medium);
    for (std::size_t i = 0; i < flow_.sections.size(); ++i) {
        const auto& section = flow_.sections[i];
        const auto& rect = made.rows[i].second;
        painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), Studio::line.resolve(appearance));
        const QColor colour = sectionColour(section.name, flow_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(Studio::continuousRect(QRectF(left, rect.center().y() - 4, 8, 8), 2));
        paint::line(painter, QRectF(left + 14, rect.top(), pagesLeft - left - 14 - cellSpacing, rect.height()),
                    qtText(section.name), rowFont, Studio::ink.resolve(appearance), Qt::AlignLeft | Qt::AlignVCenter,
                    Qt::ElideMiddle);
        paint::line(painter, QRectF(pagesLeft, rect.top(), pagesColumn, rect.height()),
                    qtText(wholePercent(section.pageShare)), rowFont, Studio::ink2.resolve(appearance),
                    Qt::AlignRight | Qt::AlignVCenter);
        double x = authorityLeft;
        // The meter is 54 wide with a gap of 6, which leaves 50 of the 110 units for the figure on
        // screen. Print has just 60 units in this column, so there the figure takes them all.
        if (!printing_) {
            // The meter is filled in proportion to the strongest section, not to the whole site:
            // with a highest share of 0.4, a section at 0.1 fills a quarter. The mask removes the
            // alpha byte that rgb() puts above the colour.
            Meter meter{section.authority / highest, DynamicColor::fixed(colour.rgb() & 0xFFFFFF, 1), Studio::track, 0};
            meter.paint(painter, QRectF(x, rect.center().y() - 2.5, 54, 5), appearance);
            x += 60;
        }
        paint::line(painter, QRectF(x, rect.top(), authorityLeft + size.authority - x, rect.height()),
                    qtText(wholePercent(section.authority)), strongFont, Studio::ink.resolve(appearance));
        paint::line(painter, QRectF(weightLeft, rect.top(), weightColumn, rect.height()),
                    qtText(weightText(section.weight(), numbers_)), strongFont,
                    weightColour(section.weight()).resolve(appearance), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The note starts 8 below the last row, the same gap that tableHeight counts.
    const double noteTop = (made.rows.empty() ? headerTop + headerHeight + 6 : made.rows.back().second.bottom()) + 8;
    paint::wrapped(&painter, QPointF(left, noteTop), right - left, tableNote(), paint::text(size.note), ink3);
}

// Draws the report directly, without the cached images. Just the position and width of the
// rectangle are used; the height follows from the layout, so callers should size it with height.
void AuthorityFlowPainter::paint(QPainter& painter, const QRectF& rect, Appearance appearance,
                                 const std::optional<std::string>& hover) const
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    if (flow_.sections.empty()) {
        paint::line(painter, QRectF(0, 0, rect.width(), 200), emptyText, paint::text(13), Studio::ink3.resolve(appearance),
                    Qt::AlignCenter);
        // This early exit needs its own restore to balance the save above.
        painter.restore();
        return;
    }
    const auto& made = layout(rect.width());
    paintFindings(painter, made.findings, appearance);
    paintDiagram(painter, made, appearance);
    paintHighlight(painter, made, appearance, hover);
    paintTable(painter, made, appearance);
    paintBands(painter, made, hover);
    painter.restore();
}

// Gives quick repaints while the pointer moves: findings, diagram and table are painted once into
// base_, and a change of hover repaints just the highlight and the bands. An empty flow has no
// layout to cache and goes straight to paint.
void AuthorityFlowPainter::paintCached(QPainter& painter, const QRectF& rect, Appearance appearance,
                                       const std::optional<std::string>& hover) const
{
    if (flow_.sections.empty()) {
        paint(painter, rect, appearance, hover);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The image is sized in device pixels to stay sharp: 600 by 400 at a ratio of 2 becomes 1200
    // by 800. A painter without a device counts as a ratio of 1.
    const QSize pixels = (rect.size() * ratio).toSize();
    const auto& made = layout(rect.width());
    // A new size or appearance is what makes the base out of date; the hovered section plays no
    // part in it.
    if (base_.size() != pixels || baseAppearance_ != appearance) {
        base_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is opened, so that drawing into the image uses the same logical
        // units as the layout.
        base_.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised pixels. The areas between the cards are not painted, so
        // they have to be cleared to let the background through.
        base_.fill(Qt::transparent);
        QPainter basePainter(&base_);
        basePainter.setRenderHint(QPainter::Antialiasing);
        paintFindings(basePainter, made.findings, appearance);
        paintDiagram(basePainter, made, appearance);
        paintTable(basePainter, made, appearance);
        baseAppearance_ = appearance;
    }
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QPointF(), base_);
    // Drawn over the base instead of into it, so that moving to another row leaves the base valid.
    paintHighlight(painter, made, appearance, hover);
    // The bands take their colours from the fixed palette: one picture per hovered section.
    const auto& bands = bands_.layer(hover, pixels, ratio, [&](QPainter& layer) { paintBands(layer, made, hover); });
    painter.drawImage(QPointF(), bands);
    painter.restore();
}

} // namespace talvix
