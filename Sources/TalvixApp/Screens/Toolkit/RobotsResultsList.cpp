/*
 * Lays out and paints one card per tested URL: a header with the URL and verdict, an optional
 * note, a grid of crawler cells and wrapped lines for the rule groups. Heights depend on width, so
 * itemHeight measures the same sections in the same order as paintItem draws them, with the
 * helpers grid, noteHeight, gridHeight and groupsHeight in common. cellRect places the cells for
 * both painting and tooltips. A change to a gap or font in one place has to be matched in the
 * others, or text runs over the card's edge.
 */
#include "TalvixApp/Screens/Toolkit/RobotsResultsList.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {

namespace {

constexpr double padding = 12;
constexpr double rowGap = 8;
constexpr double headerHeight = 18;
constexpr double cellHeight = 15;
constexpr double cellRowGap = 4;
constexpr double cellColumnGap = 8;
constexpr double minimumCell = 150;
constexpr double verdictDot = 6;
constexpr double rowRadius = 16;

// Made once: every visible card draws with them on every frame.
const QFont& urlFont()
{
    // Built on the first call rather than at program start, because Qt needs its application
    // object before fonts are used.
    static const QFont font = Studio::monoFont(12, QFont::Medium);
    return font;
}
const QFont& verdictFont()
{
    static const QFont font = Studio::font(11.5);
    return font;
}
const QFont& agentFont()
{
    static const QFont font = Studio::monoFont(11);
    return font;
}
const QFont& groupFont()
{
    static const QFont font = Studio::font(11);
    return font;
}

} // namespace

RobotsResultsList::RobotsResultsList(QWidget* parent) : PaintedList(parent)
{
    // Room for the cards' shadows at the sides, and the fade at the ends.
    setListMargins({6, 12, 6, 16});
    setItemSpacing(10);
    setEdgeFade(12);
}

void RobotsResultsList::setCards(std::vector<Toolkit::RobotsPane::Card> cards)
{
    // Equal cards leave the list untouched, which spares a relayout when an edit in the tester
    // does not alter the outcome.
    if (cards == cards_) return;
    cards_ = std::move(cards);
    relayout();
}

RobotsResultsList::Grid RobotsResultsList::grid(double width) const
{
    Grid shape;
    const double inner = std::max(0.0, width - 2 * padding);
    // n cells need n * 150 + (n - 1) * 8, so one extra gap is added before dividing. At width 500
    // the inner width is 476 and 484 / 158 gives 3 columns. A list too narrow for one full cell
    // still gets one column, which also keeps the division below valid.
    shape.columns = std::max(1, static_cast<int>(std::floor((inner + cellColumnGap) / (minimumCell + cellColumnGap))));
    // The leftover space is shared out so that the columns fill the card: (476 - 2 * 8) / 3 is
    // about 153.3 each.
    shape.cellWidth = (inner - (shape.columns - 1) * cellColumnGap) / shape.columns;
    // Where the grid starts on a card without a note; cellRect adds the note's height.
    shape.top = padding + headerHeight + rowGap;
    return shape;
}

double RobotsResultsList::gridHeight(std::size_t rows, int columns) const
{
    // Without this, zero lines would give -4 from the gap term.
    if (rows == 0) return 0;
    // Rounds up so that a partly filled last line counts: 7 rows in 3 columns make (7 + 3 - 1) / 3
    // = 3 lines, or 3 * 15 + 2 * 4 = 53.
    const auto lines =
        static_cast<double>((rows + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    return lines * cellHeight + (lines - 1) * cellRowGap;
}

double RobotsResultsList::groupsHeight(const Toolkit::RobotsPane::Card& card, double width) const
{
    const QFontMetricsF metrics(groupFont());
    double height = 0;
    for (const auto& group : card.groups) {
        // The 10000 is just room to wrap downwards; only the width limits the text. paintItem
        // measures with the same box.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width - 2 * padding, 10000), Qt::TextWordWrap,
                                                   qtText(Toolkit::RobotsPane::groupLine(group)));
        // Rounded up, with 2 points after each line including the last; paintItem advances by the
        // same amount.
        height += std::ceil(bounds.height()) + 2;
    }
    return height;
}

double RobotsResultsList::noteHeight(const Toolkit::RobotsPane::Card& card, double width) const
{
    if (!card.note) return 0;
    const QFontMetricsF metrics(groupFont());
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, width - 2 * padding, 10000), Qt::TextWordWrap, qtText(*card.note));
    // Includes the gap above the note, so a card without one adds nothing at all, and paintItem
    // takes the gap off again for the text box.
    return rowGap + std::ceil(bounds.height());
}

double RobotsResultsList::itemHeight(int index, double width) const
{
    const auto& card = cards_[static_cast<std::size_t>(index)];
    const Grid shape = grid(width);
    double height = padding + headerHeight + noteHeight(card, width);
    // Empty sections drop their gap too. With no note or groups and 7 rows in 3 columns, the card
    // is 12 + 18 + 8 + 53 + 12 = 103 high.
    if (!card.rows.empty()) height += rowGap + gridHeight(card.rows.size(), shape.columns);
    if (!card.groups.empty()) height += rowGap + groupsHeight(card, width);
    return height + padding;
}

QRectF RobotsResultsList::cellRect(int card, int row) const
{
    // A card index out of range gives an empty rectangle; the row is not compared with the card's
    // rows.
    if (card < 0 || card >= count()) return {};
    const QRectF item = itemRect(card);
    const Grid shape = grid(item.width());
    const int column = row % shape.columns;
    const int line = row / shape.columns;
    const double top = shape.top + noteHeight(cards_[static_cast<std::size_t>(card)], item.width());
    return {padding + column * (shape.cellWidth + cellColumnGap), top + line * (cellHeight + cellRowGap),
            shape.cellWidth, cellHeight};
}

QString RobotsResultsList::verdictText(int card) const
{
    return qtText(Toolkit::RobotsPane::verdictLine(cards_[static_cast<std::size_t>(card)], groupingLocale()));
}

void RobotsResultsList::paintItem(QPainter& painter, int index, const QRectF& rect, Appearance appearance) const
{
    const auto& card = cards_[static_cast<std::size_t>(index)];
    Studio::paintCard(painter, rect, rowRadius, appearance);
    // The card surface is painted in the list's coordinates; after this shift everything uses the
    // card's own, which is what cellRect returns.
    painter.translate(rect.topLeft());
    const double width = rect.width();

    const QString verdict = verdictText(index);
    painter.setFont(verdictFont());
    const QFontMetricsF verdictMetrics(verdictFont());
    const double verdictWidth = verdictMetrics.horizontalAdvance(verdict);
    const QRectF header(padding, padding, width - 2 * padding, headerHeight);
    painter.setPen((card.blocked > 0 ? Studio::warning : Studio::ok).resolve(appearance));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, verdict);
    painter.setFont(urlFont());
    painter.setPen(Studio::ink.resolve(appearance));
    const QFontMetricsF urlMetrics(urlFont());
    // The verdict keeps its full width and the URL is elided into the rest: with a header of 476
    // and a verdict of 120, it has 476 - 120 - 12 = 344.
    const double urlSpace = std::max(0.0, header.width() - verdictWidth - 12);
    painter.drawText(QRectF(header.left(), header.top(), urlSpace, headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(qtText(card.url), Qt::ElideMiddle, urlMetrics, urlSpace));
    if (card.note) {
        painter.setFont(groupFont());
        painter.setPen(Studio::warning.resolve(appearance));
        const double top = padding + headerHeight + rowGap;
        painter.drawText(QRectF(padding, top, width - 2 * padding, noteHeight(card, width) - rowGap), Qt::TextWordWrap,
                         qtText(*card.note));
    }

    painter.setFont(agentFont());
    const QFontMetricsF agentMetrics(agentFont());
    for (std::size_t row = 0; row < card.rows.size(); ++row) {
        const auto& result = card.rows[row];
        const QRectF cell = cellRect(index, static_cast<int>(row));
        painter.setPen(Qt::NoPen);
        painter.setBrush((result.allowed ? Studio::ok : Studio::critical).resolve(appearance));
        painter.drawEllipse(QRectF(cell.left(), cell.center().y() - verdictDot / 2, verdictDot, verdictDot));
        painter.setPen((result.allowed ? Studio::ink2 : Studio::ink).resolve(appearance));
        // The dot and its gap take 11 points, so a cell of the least width, 150, leaves 139. That
        // passes the 130 test below and skips measuring the name on every paint.
        const QRectF name(cell.left() + verdictDot + 5, cell.top(), cell.width() - verdictDot - 5, cell.height());
        const QString agent = qtText(result.agent);
        // Crawler names fit a cell of the grid's least width; only a narrow list cuts them.
        const bool fits = name.width() >= 130 || agentMetrics.horizontalAdvance(agent) <= name.width();
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                         fits ? agent : TextFitting::elided(agent, Qt::ElideRight, agentMetrics, name.width()));
    }

    if (card.groups.empty()) return;
    const Grid shape = grid(width);
    // Repeats the sum from itemHeight up to the groups, with absent sections adding zero.
    double top = padding + headerHeight + noteHeight(card, width) +
                 (card.rows.empty() ? 0 : rowGap + gridHeight(card.rows.size(), shape.columns));
    top += rowGap;
    painter.setFont(groupFont());
    painter.setPen(Studio::ink3.resolve(appearance));
    const QFontMetricsF groupMetrics(groupFont());
    for (const auto& group : card.groups) {
        const QString line = qtText(Toolkit::RobotsPane::groupLine(group));
        const QRectF bounds =
            groupMetrics.boundingRect(QRectF(padding, top, width - 2 * padding, 10000), Qt::TextWordWrap, line);
        painter.drawText(QRectF(padding, top, width - 2 * padding, bounds.height()), Qt::TextWordWrap, line);
        top += std::ceil(bounds.height()) + 2;
    }
}

void RobotsResultsList::paintEmpty(QPainter& painter, const QRectF& area, Appearance appearance) const
{
    painter.setFont(Studio::font(12.5));
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(area.adjusted(20, 20, -20, -20), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Add URLs to test."));
}

QString RobotsResultsList::toolTipAt(int index, const QPointF& point) const
{
    const auto& card = cards_[static_cast<std::size_t>(index)];
    for (std::size_t row = 0; row < card.rows.size(); ++row) {
        // Expects the point in the card's own coordinates. The gaps between cells, the header and
        // the group lines give no tooltip.
        if (cellRect(index, static_cast<int>(row)).contains(point))
            return qtText(Toolkit::RobotsPane::cellHelp(card.rows[row]));
    }
    return {};
}

QString RobotsResultsList::copyTextAt(int index, const QPointF&) const
{
    // Copies the whole URL, even where the painted one is elided.
    return qtText(cards_[static_cast<std::size_t>(index)].url);
}

} // namespace talvix
