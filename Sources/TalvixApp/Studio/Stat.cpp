/*
 * Lays out and paints a tile with a label, a figure with an optional unit and graph on one
 * baseline, and an optional wrapped note below. `layout` makes every fitting decision in
 * coordinates relative to the tile's corner, and `paint` follows them, so both must use the same
 * fonts. A caller may keep a layout and pass it in, as long as the stat, the width and the device
 * stay the same.
 */
#include "TalvixApp/Studio/Stat.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/MiniGraph.h"
#include "TalvixApp/Studio/TabularText.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {
namespace {

constexpr double unitGap = 2;
constexpr double graphGap = 8;

QFont labelFont(const QPaintDevice* device)
{
    return Studio::font(11, QFont::Medium, device);
}
QFont unitFont(const QPaintDevice* device)
{
    return Studio::font(12, QFont::Normal, device);
}
QFont noteFont(const QPaintDevice* device)
{
    return Studio::font(11, QFont::Normal, device);
}

// The note is a sentence: it wraps onto as many lines as it needs and is never cut.
QStringList noteLines(const QString& note, double width, const QPaintDevice* device)
{
    const QFont font = noteFont(device);
    return TextFitting::sentence(note, QFontMetricsF(font, device), width);
}

QFont valueFont(double size, double requested, const QPaintDevice* device)
{
    // The weight follows the requested size, not the shrunk one, so a figure asked for at 28 stays
    // light when it is shrunk to 21.
    return Studio::font(size, requested > 26 ? QFont::Light : QFont::Normal, device);
}

} // namespace

Stat::Layout Stat::layout(double width, const QPaintDevice* device) const
{
    Layout out;
    const QFontMetricsF label(labelFont(device), device);
    out.label = QRectF(0, 0, width, label.height());
    out.shownLabel = TextFitting::elided(this->label, Qt::ElideRight, label, width);

    const QFontMetricsF unitMetrics(unitFont(device), device);
    const double unitWidth = unit ? unitGap + unitMetrics.horizontalAdvance(*unit) : 0;
    const double graphRoom = series ? graphGap + graphWidth : 0;
    // The unit and graph keep their full width; only the value gives way. In a tile too narrow for
    // them the room is 0.
    const double room = std::max(0.0, width - unitWidth - graphRoom);
    const double natural = TabularText{valueFont(size, size, device), device}.width(value);
    // A value 80 wide in a room of 60 is scaled by 0.75, so size 28 becomes 21. One 200 wide would
    // need 0.3 but stops at 0.6, and is then cut below. The check on `natural` also keeps an empty
    // value from dividing by zero.
    const double scale = natural > room && natural > 0 ? std::max(0.6, room / natural) : 1.0;
    out.valueFontSize = size * scale;
    const QFont shrunk = valueFont(out.valueFontSize, size, device);
    out.valueWeight = shrunk.weight();
    const TabularText figure{shrunk, device};
    // A value too wide even shrunk is cut at its end, but never through a number: a figure that
    // cannot show whole shows whole past its room rather than as another figure.
    if (figure.width(value) > room + 0.5) {
        // Reached only when the value is more than half a point too wide, so rounding in the
        // scaled font does not cut a value that fits. An empty result means no acceptable cut was
        // found.
        const QString cut = TextFitting::shortened(value, QFontMetricsF(shrunk, device), room);
        out.shownValue = cut.isEmpty() ? value : cut;
    } else {
        out.shownValue = value;
    }
    const QFontMetricsF valueMetrics(shrunk, device);
    // The tallest of value, unit and graph sets the baseline, so none of them rises into the
    // label. The graph counts with its full height because it stands on the baseline.
    const double ascent =
        std::max({valueMetrics.ascent(), unit ? unitMetrics.ascent() : 0.0, series ? graphHeight : 0.0});
    const double descent = std::max(valueMetrics.descent(), unit ? unitMetrics.descent() : 0.0);
    const double rowTop = out.label.bottom() + rowSpacing;
    out.valueBaseline = rowTop + ascent;
    out.valueLeft = 0;
    // Measured from the text actually shown, so the unit and graph follow a shortened value
    // closely, or move right when a whole figure runs past its room.
    const double valueWidth = figure.width(out.shownValue);
    out.unitLeft = valueWidth + unitGap;
    if (series) {
        out.graph = QRectF(valueWidth + unitWidth + graphGap, out.valueBaseline - graphHeight, graphWidth, graphHeight);
    }
    double bottom = out.valueBaseline + descent;
    if (note) {
        const QFontMetricsF noteMetrics(noteFont(device), device);
        // At least one line, so an empty note still takes up a line's height. Three lines take one
        // height plus two line spacings.
        const auto lines = std::max<qsizetype>(1, noteLines(*note, width, device).size());
        const double height = noteMetrics.height() + static_cast<double>(lines - 1) * noteMetrics.lineSpacing();
        out.note = QRectF(0, bottom + rowSpacing, width, height);
        bottom = out.note.bottom();
    }
    out.height = std::ceil(bottom);
    return out;
}

bool Stat::Layout::shortened(const Stat& stat) const
{
    // The note is not compared, since it wraps instead of being cut.
    return shownLabel != stat.label || shownValue != stat.value;
}

// The width at which the label and the value row fit at full size, rounded up so that a fraction
// of a point does not trigger shrinking.
double Stat::naturalWidth(const QPaintDevice* device) const
{
    const double labelWidth = QFontMetricsF(labelFont(device), device).horizontalAdvance(label);
    double row = TabularText{valueFont(size, size, device), device}.width(value);
    if (unit) row += unitGap + QFontMetricsF(unitFont(device), device).horizontalAdvance(*unit);
    if (series) row += graphGap + graphWidth;
    const double widest = std::max(labelWidth, row);
    // A note wraps rather than widening the tile much.
    const double noteWidth =
        note ? std::min(QFontMetricsF(noteFont(device), device).horizontalAdvance(*note), std::max(widest, 160.0))
             : 0.0;
    return std::ceil(std::max(widest, noteWidth));
}

void Stat::paint(QPainter& painter, const QRectF& rect, Appearance appearance, const RollingState& roll) const
{
    paint(painter, rect, appearance, roll, layout(rect.width(), painter.device()));
}

void Stat::paint(QPainter& painter, const QRectF& rect, Appearance appearance, const RollingState& roll,
                 const Layout& at) const
{
    const QPaintDevice* device = painter.device();
    const QPointF origin = rect.topLeft();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QFont caption = labelFont(device);
    painter.setFont(caption);
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(at.label.translated(origin), Qt::AlignLeft | Qt::AlignTop, at.shownLabel);

    // The layout's size is already scaled, while `size` is still the requested one that picks the
    // weight.
    const QFont figureFont = valueFont(at.valueFontSize, size, device);
    const TabularText figure{figureFont, device};
    const QPointF baseline = origin + QPointF(at.valueLeft, at.valueBaseline);
    painter.setPen(color.resolve(appearance));
    paintRollingText(painter, figure, baseline, at.shownValue, roll);

    if (unit) {
        painter.setFont(unitFont(device));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QPointF(origin.x() + at.unitLeft, baseline.y()), *unit);
    }
    if (series) MiniGraph{*series, Studio::red.accent, true}.paint(painter, at.graph.translated(origin), appearance);
    if (note) {
        const QFont font = noteFont(device);
        const QFontMetricsF metrics(font, device);
        painter.setFont(font);
        painter.setPen(Studio::ink3.resolve(appearance));
        double baseline = origin.y() + at.note.top() + metrics.ascent();
        // Wrapped again at the rectangle's width, so a layout made for another width would reserve
        // the wrong height for these lines.
        for (const QString& line : noteLines(*note, rect.width(), device)) {
            painter.drawText(QPointF(origin.x(), baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    painter.restore();
}

} // namespace talvix
