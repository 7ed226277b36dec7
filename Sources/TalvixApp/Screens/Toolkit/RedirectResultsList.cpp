/*
 * Draws redirect verdicts as rows of two or three lines over a vector of results that it points to
 * but does not own. setRows and appendRow store positions in that vector and then call relayout;
 * row() turns an index into a result for heights, painting, tooltips and copying. itemHeight and
 * paintItem share the constants below and both ask RedirectPane::expectedLine about the third
 * line, so they must change together or rows overlap.
 */
#include "TalvixApp/Screens/Toolkit/RedirectResultsList.h"

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixCore/Screens/Toolkit/RedirectPane.h"

namespace talvix {

namespace RedirectPane = Toolkit::RedirectPane;

namespace {

constexpr double sideInset = 14;
constexpr double verticalInset = 9;
constexpr double firstLine = 16;
constexpr double detailLine = 14;
constexpr double lineGap = 4;
constexpr double dot = 7;
// Equals the dot plus the 8-point gap paintItem leaves before the address, 7 + 8 = 15, so the
// detail lines start right under the address.
constexpr double indent = 15;

DynamicColor rowColor(RedirectMap::Verdict verdict)
{
    switch (RedirectPane::tone(verdict)) {
    case RedirectPane::Tone::ok:
        return Studio::ok;
    case RedirectPane::Tone::warning:
        return Studio::warning;
    case RedirectPane::Tone::wrong:
        return Studio::critical;
    }
    // Reached only if tone() yields a value outside the three cases; such a verdict is shown as
    // critical.
    return Studio::critical;
}

} // namespace

RedirectResultsList::RedirectResultsList(QWidget* parent) : PaintedList(parent) {}

void RedirectResultsList::setRows(const std::vector<RedirectMap::Result>* results, std::vector<std::size_t> shown,
                                  std::string emptyText)
{
    // All three members are replaced before relayout, since row heights are read through results_
    // and shown_ together.
    results_ = results;
    shown_ = std::move(shown);
    emptyText_ = std::move(emptyText);
    relayout();
}

// Needs an earlier setRows with a non-null vector, and the result at this position must already be
// in it, because row() indexes without a check.
void RedirectResultsList::appendRow(std::size_t position)
{
    shown_.push_back(position);
    relayout();
}

double RedirectResultsList::itemHeight(int index, double) const
{
    // Gives 2 * 9 + 16 + 4 + 14 = 52 without an expected address and 52 + 4 + 14 = 70 with one.
    // The width plays no part because long lines are elided, not wrapped.
    const bool expected = RedirectPane::expectedLine(row(index)).has_value();
    return 2 * verticalInset + firstLine + lineGap + detailLine + (expected ? lineGap + detailLine : 0);
}

void RedirectResultsList::paintItem(QPainter& painter, int index, const QRectF& rect, Appearance appearance) const
{
    const auto& result = row(index);
    const DynamicColor color = rowColor(result.verdict);
    const double left = rect.left() + sideInset;
    const double right = rect.right() - sideInset;
    double top = rect.top() + verticalInset;

    painter.setPen(Qt::NoPen);
    painter.setBrush(color.resolve(appearance));
    painter.drawEllipse(QRectF(left, top + (firstLine - dot) / 2, dot, dot));

    const QFont verdictFont = Studio::font(11.5);
    const QString verdict = qtText(toString(result.verdict));
    // The verdict is measured first and drawn whole; the address gets what is left. In a row 400
    // wide with a verdict of 60, the address starts at 29 and has 386 - 60 - 8 - 29 = 289.
    const double verdictWidth = QFontMetricsF(verdictFont).horizontalAdvance(verdict);
    painter.setFont(verdictFont);
    // A correct verdict is written in plain ink and leaves the colour to its dot; the others
    // repeat the dot's colour.
    painter.setPen((result.verdict == RedirectMap::Verdict::correct ? Studio::ink2 : color).resolve(appearance));
    painter.drawText(QRectF(right - verdictWidth, top, verdictWidth, firstLine), Qt::AlignRight | Qt::AlignVCenter,
                     verdict);

    const QFont addressFont = Studio::monoFont(11.5, QFont::Medium);
    const double addressLeft = left + dot + 8;
    const double addressSpace = std::max(0.0, right - verdictWidth - 8 - addressLeft);
    painter.setFont(addressFont);
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(addressLeft, top, addressSpace, firstLine), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(qtText(RedirectPane::oldAddress(result)), Qt::ElideMiddle,
                                         QFontMetricsF(addressFont), addressSpace));

    const QFont detailFont = Studio::monoFont(10.5);
    const QFontMetricsF detailMetrics(detailFont);
    const double detailLeft = left + indent;
    const double detailWidth = std::max(0.0, right - detailLeft);
    painter.setFont(detailFont);
    painter.setPen(Studio::ink3.resolve(appearance));
    top += firstLine + lineGap;
    painter.drawText(
        QRectF(detailLeft, top, detailWidth, detailLine), Qt::AlignLeft | Qt::AlignVCenter,
        TextFitting::elided(qtText(RedirectPane::detailLine(result)), Qt::ElideMiddle, detailMetrics, detailWidth));
    // Must stay the same test as in itemHeight, which reserved the room for this line.
    if (const auto expected = RedirectPane::expectedLine(result)) {
        top += detailLine + lineGap;
        painter.drawText(QRectF(detailLeft, top, detailWidth, detailLine), Qt::AlignLeft | Qt::AlignVCenter,
                         TextFitting::elided(qtText(*expected), Qt::ElideMiddle, detailMetrics, detailWidth));
    }

    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    // A pen 1 wide is centred on its line, so half a point up keeps the separator inside this row.
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
}

void RedirectResultsList::paintEmpty(QPainter& painter, const QRectF& area, Appearance appearance) const
{
    // Before a check has results the area stays blank; the text is for results that exist but are
    // all filtered out.
    if (!results_ || results_->empty()) return;
    painter.setFont(Studio::font(12.5));
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(area.adjusted(20, 20, -20, -20), Qt::AlignLeft | Qt::AlignTop, qtText(emptyText_));
}

QString RedirectResultsList::toolTipFor(int index) const
{
    return qtText(RedirectPane::tooltip(row(index)));
}

QString RedirectResultsList::toolTipAt(int index, const QPointF&) const
{
    return toolTipFor(index);
}

QString RedirectResultsList::copyTextAt(int index, const QPointF&) const
{
    return qtText(row(index).pair.from.string());
}

} // namespace talvix
