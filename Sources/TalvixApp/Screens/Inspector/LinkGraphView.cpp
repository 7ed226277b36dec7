/*
 * Paints the link diagram card and turns pointer events into actions on it. The geometry comes
 * from drawing(), nodes() and showAllRect(), which the painting and the hit tests both call, so a
 * node reacts exactly where it is drawn. On screen, paintCached() keeps the part that ignores
 * hovering in one image and takes the curves, nodes and label from a layer chosen by the hovered
 * address. The widget's pointAt() decides that address and requests the repaint, and clicks leave
 * through the two callbacks.
 */
#include "TalvixApp/Screens/Inspector/LinkGraphView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QToolTip>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

namespace {

using linkgraph::Kind;
namespace paint = insightpaint;

// Heights of the rows stacked below each other, in logical units. height(), drawing(),
// showAllRect() and paintBase() each add them up on their own, so a new or moved row has to be
// entered in all four.
constexpr double titleHeight = 18;
constexpr double spacing = 10;
constexpr double summaryHeight = 30;
constexpr double legendHeight = 14;
constexpr double buttonHeight = 16;

DynamicColor kindColour(Kind kind)
{
    // There is no default case, so compilers that check enum switches can point out a kind added
    // later. The return after the switch covers a value outside the enum.
    switch (kind) {
    case Kind::ok: return Studio::ok;
    case Kind::redirect: return Studio::warning;
    case Kind::client: return Studio::critical;
    case Kind::server: return Studio::serverError;
    case Kind::unfetched: return Studio::ink3;
    }
    return Studio::ink3;
}

// Counts of ok pages are written in the plain ink colour, while their nodes and legend dot use the
// ok colour; the other kinds keep one colour throughout.
DynamicColor countColour(Kind kind) { return kind == Kind::ok ? Studio::ink : kindColour(kind); }

} // namespace

LinkGraphPainter::LinkGraphPainter(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing,
                                   const std::string& page)
    : sides_(linkgraph::Sides::of(incoming, outgoing, page))
{
}

// The width plays no part, because no row wraps. Without the button the rows add up to 120 plus
// the diagram's height: 14 + 18 + 10, the diagram, then 10 + 30 + 10 + 14 + 14. The button adds
// its own 16 and a gap of 10, which makes 146.
double LinkGraphPainter::height(double) const
{
    double height = padding + titleHeight + spacing + linkgraph::height + spacing + summaryHeight + spacing +
                    legendHeight + padding;
    if (sides_.showAll()) height += spacing + buttonHeight;
    return height;
}

QRectF LinkGraphPainter::drawing(double width) const
{
    return {padding, padding + titleHeight + spacing, width - 2 * padding, linkgraph::height};
}

// Centres lie 10 inside the drawing area's left or right edge. In a card 420 wide the area runs
// from 14 to 406, so incoming nodes sit at x 24 and outgoing ones at 396. A page that links both
// ways gives two nodes with the same url.
std::vector<LinkGraphPainter::Node> LinkGraphPainter::nodes(double width) const
{
    const auto area = drawing(width);
    std::vector<Node> result;
    for (const bool incoming : {true, false}) {
        const auto& side = incoming ? sides_.incoming : sides_.outgoing;
        const int count = std::min<int>(int(side.size()), linkgraph::drawnPerSide);
        for (int i = 0; i < count; ++i) {
            const double x = incoming ? 10 : area.width() - 10;
            result.push_back({side[std::size_t(i)].url, linkgraph::kindOf(side[std::size_t(i)]),
                              area.topLeft() + QPointF(x, linkgraph::rowY(i, count)), incoming});
        }
    }
    return result;
}

// The result points into the vector passed in, so that vector has to outlive it. Hits keep the
// drawing order, which is why callers take back() to get the node painted on top.
std::vector<const LinkGraphPainter::Node*> LinkGraphPainter::nodesAt(const std::vector<Node>& nodes,
                                                                     QPointF point) const
{
    std::vector<const Node*> found;
    for (const auto& node : nodes) {
        // Squared lengths are compared, which needs no square root: an offset of (6, 8) gives 100
        // and still counts as a hit.
        const auto offset = point - node.centre;
        // The disc (10 across) and 5 points around it.
        if (QPointF::dotProduct(offset, offset) <= 10.0 * 10.0) found.push_back(&node);
    }
    return found;
}

// The top repeats the sum from height() up to the legend plus one gap, 116 plus the diagram's
// height, which leaves the bottom padding below the button. The width is that of the title in the
// font paintBase() uses, so the clickable area follows the text and its locale.
QRectF LinkGraphPainter::showAllRect(double) const
{
    if (!sides_.showAll()) return {};
    const auto top = padding + titleHeight + spacing + linkgraph::height + spacing + summaryHeight + spacing +
                     legendHeight + spacing;
    const auto title = qtText(sides_.showAllTitle(groupingLocale()));
    return {padding, top, paint::width(title, paint::text(11.5, QFont::Medium)), buttonHeight};
}

void LinkGraphPainter::paint(QPainter& painter, const QRectF& rect, Appearance appearance,
                             const std::optional<std::string>& hover) const
{
    paintBase(painter, rect, appearance);
    paintGraph(painter, rect, appearance, hover);
}

void LinkGraphPainter::paintCached(QPainter& painter, const QRectF& rect, Appearance appearance,
                                   const std::optional<std::string>& hover) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The image is sized in device pixels, for example 630 by 450 for a card of 420 by 300 at a
    // ratio of 1.5. A null image has size zero, so the first paint with a real size always fills
    // it.
    const QSize pixels = (rect.size() * ratio).toSize();
    if (base_.size() != pixels || baseAppearance_ != appearance) {
        base_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        base_.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the card does not cover its rounded corners.
        base_.fill(Qt::transparent);
        QPainter basePainter(&base_);
        paintBase(basePainter, QRectF(QPointF(), rect.size()), appearance);
        baseAppearance_ = appearance;
    }
    painter.drawImage(rect.topLeft(), base_);
    // At most 16 nodes: one picture of the curves and nodes per hovered page.
    if (graphAppearance_ != appearance) graph_ = HoverLayers();
    graphAppearance_ = appearance;
    // The layer is requested by hovered address, pixel size and ratio, but not by appearance. That
    // is why the layers are thrown away above when the appearance changes; otherwise a theme
    // switch would bring back pictures in the old colours.
    const auto& graph = graph_.layer(hover, pixels, ratio, [&](QPainter& layer) {
        paintGraph(layer, QRectF(QPointF(), rect.size()), appearance, hover);
    });
    painter.drawImage(rect.topLeft(), graph);
}

void LinkGraphPainter::paintBase(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = rect.width();
    Studio::paintCardBody(painter, QRectF(0, 0, width, height(width)), radius, appearance);
    const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };

    const QRectF titleRow(padding, padding, width - 2 * padding, titleHeight);
    const double titleWidth =
        paint::line(painter, titleRow, QStringLiteral("Link graph"), paint::text(13, QFont::DemiBold), c(Studio::ink));
    paint::line(painter, titleRow.adjusted(titleWidth + 8, 0, 0, 0), qtText(sides_.detail(groupingLocale())),
                paint::mono(11.5), c(Studio::ink3));

    // Summaries.
    const auto area = drawing(width);
    const double summaryTop = area.bottom() + spacing;
    for (const bool incoming : {true, false}) {
        // A side without pages shows the word "none" in the regular weight in place of counts. The
        // same weight has to be used for measuring and for drawing, or the right side would miss
        // its edge.
        const bool none = (incoming ? sides_.incomingPages : sides_.outgoingPages) == 0;
        const auto& kinds = incoming ? sides_.incomingKinds : sides_.outgoingKinds;
        const auto align = incoming ? Qt::AlignLeft : Qt::AlignRight;
        const QRectF column(padding, summaryTop, width - 2 * padding, 12);
        QFont heading = paint::text(9.5, QFont::DemiBold);
        heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        paint::line(painter, column, incoming ? QStringLiteral("IN") : QStringLiteral("OUT"), heading, c(Studio::ink3),
                    align | Qt::AlignVCenter);
        // Counts laid out from the side's own edge.
        std::vector<std::pair<QString, QColor>> pieces;
        if (none) pieces.emplace_back(QStringLiteral("none"), c(Studio::ink3));
        for (const auto kind : linkgraph::allKinds)
            if (kinds[std::size_t(kind)] > 0)
                pieces.emplace_back(qtText(grouped(kinds[std::size_t(kind)], groupingLocale())), c(countColour(kind)));
        double total = 0;
        for (const auto& [value, colour] : pieces)
            total += paint::width(value, paint::mono(11, none ? QFont::Normal : QFont::Medium)) + 6;
        // The outgoing counts end at the right padding. Each piece was measured with a gap of 6
        // behind it, so the last gap is taken off again. Pieces 14 and 7 wide give a total of 33
        // and, at width 420, a start of 420 - 14 - 27 = 379; the second piece then ends at 406.
        double x = incoming ? padding : width - padding - (total - 6);
        for (const auto& [value, colour] : pieces) {
            const auto font = paint::mono(11, none ? QFont::Normal : QFont::Medium);
            const double w = paint::width(value, font);
            paint::line(painter, QRectF(x, summaryTop + 15, w + 1, 14), value, font, colour);
            x += w + 6;
        }
    }

    // Legend.
    double x = padding;
    const double legendTop = summaryTop + summaryHeight + spacing;
    for (const auto kind : linkgraph::allKinds) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c(kindColour(kind)));
        painter.drawEllipse(QPointF(x + 3, legendTop + legendHeight / 2), 3, 3);
        // x moves past the dot (6) and its gap (4), then by the width that line() reports for the
        // text, then by 10 to the next entry, so the legend adapts to the length of its texts.
        x += 6 + 4;
        x += paint::line(painter, QRectF(x, legendTop, 200, legendHeight), qtText(linkgraph::legendText(kind)),
                         paint::text(10), c(Studio::ink3));
        x += 10;
    }

    if (const auto button = showAllRect(width); !button.isEmpty())
        paint::line(painter, button.adjusted(0, 0, 2, 0), qtText(sides_.showAllTitle(groupingLocale())),
                    paint::text(11.5, QFont::Medium), c(Studio::red.ink));

    painter.restore();
}

void LinkGraphPainter::paintGraph(QPainter& painter, const QRectF& rect, Appearance appearance,
                                  const std::optional<std::string>& hover) const
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = rect.width();
    const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };
    const auto area = drawing(width);
    const double cx = area.left() + area.width() / 2, cy = area.top() + area.height() / 2;
    const auto drawn = nodes(width);
    // Curves first, incoming then outgoing.
    for (const auto& node : drawn) {
        QPainterPath curve;
        // Each curve leaves and arrives horizontally, because its control points share the height
        // of the end they belong to. At width 420 an incoming curve has controls at x 121.8 and
        // 151.2 and ends at 198; an outgoing one starts at 222 with controls at 268.8 and 298.2,
        // the mirror image.
        const double y = node.centre.y();
        const double localCx = area.width() / 2;
        if (node.incoming) {
            curve.moveTo(node.centre);
            curve.cubicTo(QPointF(area.left() + 0.55 * localCx, y), QPointF(area.left() + 0.7 * localCx, cy),
                          QPointF(cx - 12, cy));
        } else {
            const double w = area.width();
            curve.moveTo(cx + 12, cy);
            curve.cubicTo(QPointF(area.left() + localCx + 0.3 * (w - localCx), cy),
                          QPointF(area.left() + localCx + 0.45 * (w - localCx), y), node.centre);
        }
        // The match is by address and not by node, so a page that appears on both sides lights up
        // twice.
        const bool lit = hover && *hover == node.url;
        QColor colour = c(kindColour(node.kind));
        if (!lit) colour.setAlphaF(colour.alphaF() * 0.55);
        painter.setPen(QPen(colour, lit ? 2 : 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);
    }
    // The centre is painted after the curves and covers their inner ends, which stop 12 from the
    // middle, inside the soft disc of radius 15.
    painter.setPen(Qt::NoPen);
    painter.setBrush(c(Studio::red.soft));
    painter.drawEllipse(QPointF(cx, cy), 15, 15);
    painter.setBrush(c(Studio::red.accent));
    painter.drawEllipse(QPointF(cx, cy), 7, 7);
    for (const auto& node : drawn) {
        const bool lit = hover && *hover == node.url;
        const double r = (lit ? 13 : 10) / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(c(kindColour(node.kind)));
        painter.drawEllipse(node.centre, r, r);
        painter.setPen(QPen(c(Studio::redSurface.panel), 1.5));
        painter.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so moving a 1.5 wide ring in by 0.75 keeps its outer
        // edge at the disc's radius and the node does not grow.
        painter.drawEllipse(node.centre, r - 0.75, r - 0.75);
    }

    // The hover label above the centre node.
    if (hover) {
        const QString label = qtText(Studio::path(*hover));
        const auto font = paint::mono(10.5);
        const double maximum = area.width() - 20;
        // The box may be at most 20 narrower than the drawing area, and 14 of it is side padding.
        // At card width 420 that leaves 392 - 20 - 14 = 358 for the text; a longer path is elided
        // in its middle.
        const double textWidth = std::min(paint::width(label, font), maximum - 14);
        const double labelHeight = paint::lineHeight(font) + 6;
        const QRectF box(cx - (textWidth + 14) / 2, area.top() + std::max(area.height() / 2 - 32, 12.0) - labelHeight / 2,
                         textWidth + 14, labelHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c(Studio::redSurface.raise));
        painter.drawPath(Studio::continuousRect(box, 6));
        painter.setPen(QPen(c(Studio::line), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(6, 1)));
        paint::line(painter, box.adjusted(7, 3, -7, -3), label, font, c(Studio::ink), Qt::AlignCenter, Qt::ElideMiddle);
    }
    painter.restore();
}

LinkGraphView::LinkGraphView(std::vector<LinkRow> incoming, std::vector<LinkRow> outgoing, const std::string& page,
                             std::function<void(const std::string&)> onOpen, std::function<void()> onShowAll,
                             QWidget* parent)
    : QWidget(parent), painter_(incoming, outgoing, page), onOpen_(std::move(onOpen)), onShowAll_(std::move(onShowAll))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setAccessibleName(QString::fromStdString(painter_.sides().spoken(groupingLocale())));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Layouts ask heightForWidth() only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LinkGraphView::sizeHint() const { return {420, heightForWidth(420)}; }

// Rounded up, so that a fractional height does not cut off the card's lower edge.
int LinkGraphView::heightForWidth(int width) const { return int(std::ceil(painter_.height(width))); }

void LinkGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_.paintCached(painter, QRectF(0, 0, width(), height()), Theme::appearanceOf(this), hover_);
}

// The hovered address is the one entered last and is always among those in inside_. Moving
// straight from A to B first sets B; A then leaves without effect, since it is no longer the
// hovered one. Duplicates in the list do no harm because only addresses are compared.
void LinkGraphView::pointAt(QPointF point)
{
    const auto drawn = painter_.nodes(width());
    std::vector<std::string> now;
    for (const auto* node : painter_.nodesAt(drawn, point))
        now.push_back(node->url);
    const auto previous = hover_;
    for (const auto& url : now)
        if (std::find(inside_.begin(), inside_.end(), url) == inside_.end()) hover_ = url;
    for (const auto& url : inside_)
        if (std::find(now.begin(), now.end(), url) == now.end() && hover_ == url) hover_.reset();
    inside_ = std::move(now);
    const bool onButton = painter_.showAllRect(width()).contains(point);
    setCursor(!inside_.empty() || onButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moves within the same node leave the picture as it is, so they cause no repaint.
    if (hover_ != previous) update();
}

void LinkGraphView::mouseMoveEvent(QMouseEvent* event) { pointAt(event->position()); }

// A point far outside the card leaves every node and the button, so the normal path clears the
// highlight and resets the cursor.
void LinkGraphView::leaveEvent(QEvent*) { pointAt(QPointF(-1000, -1000)); }

void LinkGraphView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const auto drawn = painter_.nodes(width());
    const auto found = painter_.nodesAt(drawn, event->position());
    if (!found.empty()) {
        // The address passed on lives in the local node list and not in the widget, so it stays
        // valid for the whole callback.
        if (onOpen_) onOpen_(found.back()->url);
        return;
    }
    if (painter_.showAllRect(width()).contains(event->position()) && onShowAll_) onShowAll_();
}

bool LinkGraphView::event(QEvent* event)
{
    // A node's tooltip gives the full address, where the hover label shows only the path. Off the
    // nodes a tooltip still showing is hidden, and the event counts as handled either way.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto drawn = painter_.nodes(width());
        const auto found = painter_.nodesAt(drawn, help->pos());
        if (found.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(QString::fromStdString(found.back()->url)), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix
