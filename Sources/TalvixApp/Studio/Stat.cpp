#include "TalvixApp/Studio/Stat.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/MiniGraph.h"
#include "TalvixApp/Studio/TabularText.h"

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

QFont valueFont(double size, double requested, const QPaintDevice* device)
{
    return Studio::font(size, requested > 26 ? QFont::Light : QFont::Normal, device);
}

// Rolls each changed character: the old one leaves and the new one arrives, both clipped to the
// figure's line. Strings are aligned at their right ends, where numbers change most.
void paintRolling(QPainter& painter, const TabularText& text, const QPointF& baselineLeft, const QString& current,
                  const Stat::Roll& roll, double lineHeight)
{
    const auto newStarts = text.offsets(current);
    const auto oldStarts = text.offsets(roll.previous);
    const double newWidth = text.width(current);
    const double oldLeft = baselineLeft.x() + newWidth - text.width(roll.previous);
    const double travel = lineHeight * (roll.rising ? 1 : -1);
    const double t = roll.progress;
    const qsizetype longest = std::max(current.size(), roll.previous.size());
    for (qsizetype fromRight = 1; fromRight <= longest; ++fromRight) {
        const qsizetype n = current.size() - fromRight;
        const qsizetype o = roll.previous.size() - fromRight;
        const bool hasNew = n >= 0;
        const bool hasOld = o >= 0;
        if (hasNew && hasOld && current[n] == roll.previous[o]) {
            text.paint(painter, {baselineLeft.x() + newStarts[static_cast<std::size_t>(n)], baselineLeft.y()},
                       QString(current[n]));
            continue;
        }
        if (hasOld) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(1 - t, 0.0, 1.0));
            text.paint(painter, {oldLeft + oldStarts[static_cast<std::size_t>(o)], baselineLeft.y() - travel * t},
                       QString(roll.previous[o]));
            painter.restore();
        }
        if (hasNew) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(t, 0.0, 1.0));
            text.paint(painter,
                       {baselineLeft.x() + newStarts[static_cast<std::size_t>(n)], baselineLeft.y() + travel * (1 - t)},
                       QString(current[n]));
            painter.restore();
        }
    }
}

} // namespace

Stat::Layout Stat::layout(double width, const QPaintDevice* device) const
{
    Layout out;
    const QFontMetricsF label(labelFont(device), device);
    out.label = QRectF(0, 0, width, label.height());

    const QFontMetricsF unitMetrics(unitFont(device), device);
    const double unitWidth = unit ? unitGap + unitMetrics.horizontalAdvance(*unit) : 0;
    const double graphRoom = series ? graphGap + graphWidth : 0;
    const double room = std::max(0.0, width - unitWidth - graphRoom);
    const double natural = TabularText{valueFont(size, size, device), device}.width(value);
    const double scale = natural > room && natural > 0 ? std::max(0.6, room / natural) : 1.0;
    out.valueFontSize = size * scale;
    const QFont shrunk = valueFont(out.valueFontSize, size, device);
    const TabularText figure{shrunk, device};
    out.shownValue = figure.width(value) > room + 0.5
                         ? QFontMetricsF(shrunk, device).elidedText(value, Qt::ElideRight, room)
                         : value;
    const QFontMetricsF valueMetrics(shrunk, device);
    const double ascent =
        std::max({valueMetrics.ascent(), unit ? unitMetrics.ascent() : 0.0, series ? graphHeight : 0.0});
    const double descent = std::max(valueMetrics.descent(), unit ? unitMetrics.descent() : 0.0);
    const double rowTop = out.label.bottom() + rowSpacing;
    out.valueBaseline = rowTop + ascent;
    out.valueLeft = 0;
    const double valueWidth = figure.width(out.shownValue);
    out.unitLeft = valueWidth + unitGap;
    if (series) {
        out.graph = QRectF(valueWidth + unitWidth + graphGap, out.valueBaseline - graphHeight, graphWidth, graphHeight);
    }
    double bottom = out.valueBaseline + descent;
    if (note) {
        const QFontMetricsF noteMetrics(noteFont(device), device);
        const QRectF bounds = noteMetrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, *note);
        const double height = std::min(bounds.height(), 2 * noteMetrics.lineSpacing());
        out.note = QRectF(0, bottom + rowSpacing, width, std::max(height, noteMetrics.height()));
        bottom = out.note.bottom();
    }
    out.height = std::ceil(bottom);
    return out;
}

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

void Stat::paint(QPainter& painter, const QRectF& rect, Appearance appearance, const Roll& roll) const
{
    const QPaintDevice* device = painter.device();
    const Layout at = layout(rect.width(), device);
    const QPointF origin = rect.topLeft();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QFont caption = labelFont(device);
    painter.setFont(caption);
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(at.label.translated(origin), Qt::AlignLeft | Qt::AlignTop,
                     QFontMetricsF(caption, device).elidedText(label, Qt::ElideRight, rect.width()));

    const QFont figureFont = valueFont(at.valueFontSize, size, device);
    const TabularText figure{figureFont, device};
    const QPointF baseline = origin + QPointF(at.valueLeft, at.valueBaseline);
    painter.setPen(color.resolve(appearance));
    if (roll.progress < 1 && roll.previous != at.shownValue) {
        const QFontMetricsF metrics(figureFont, device);
        painter.save();
        painter.setClipRect(QRectF(baseline.x(), baseline.y() - metrics.ascent(), rect.width(), metrics.height()),
                            Qt::IntersectClip);
        paintRolling(painter, figure, baseline, at.shownValue, roll, metrics.height());
        painter.restore();
    } else {
        figure.paint(painter, baseline, at.shownValue);
    }

    if (unit) {
        painter.setFont(unitFont(device));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QPointF(origin.x() + at.unitLeft, baseline.y()), *unit);
    }
    if (series) MiniGraph{*series, Studio::red.accent, true}.paint(painter, at.graph.translated(origin), appearance);
    if (note) {
        painter.setFont(noteFont(device));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.setClipRect(at.note.translated(origin), Qt::IntersectClip);
        painter.drawText(at.note.translated(origin), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, *note);
    }
    painter.restore();
}

} // namespace talvix
