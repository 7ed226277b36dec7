#include "TalvixApp/Studio/RollingText.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace talvix {

void paintRollingText(QPainter& painter, const TabularText& text, const QPointF& baselineLeft, const QString& current,
                      const RollingState& state)
{
    if (state.settled() || state.previous == current) {
        text.paint(painter, baselineLeft, current);
        return;
    }
    const QFontMetricsF metrics(text.font, text.device);
    const double lineHeight = metrics.height();
    painter.save();
    painter.setClipRect(QRectF(baselineLeft.x() - lineHeight, baselineLeft.y() - metrics.ascent(),
                               text.width(current) + text.width(state.previous) + 2 * lineHeight, lineHeight),
                        Qt::IntersectClip);
    const auto newStarts = text.offsets(current);
    const auto oldStarts = text.offsets(state.previous);
    const double oldLeft = baselineLeft.x() + text.width(current) - text.width(state.previous);
    const double travel = lineHeight * (state.rising ? 1 : -1);
    const double t = state.progress;
    const qsizetype longest = std::max(current.size(), state.previous.size());
    for (qsizetype fromRight = 1; fromRight <= longest; ++fromRight) {
        const qsizetype n = current.size() - fromRight;
        const qsizetype o = state.previous.size() - fromRight;
        if (n >= 0 && o >= 0 && current[n] == state.previous[o]) {
            text.paint(painter, {baselineLeft.x() + newStarts[static_cast<std::size_t>(n)], baselineLeft.y()},
                       QString(current[n]));
            continue;
        }
        if (o >= 0) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(1 - t, 0.0, 1.0));
            text.paint(painter, {oldLeft + oldStarts[static_cast<std::size_t>(o)], baselineLeft.y() - travel * t},
                       QString(state.previous[o]));
            painter.restore();
        }
        if (n >= 0) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(t, 0.0, 1.0));
            text.paint(painter,
                       {baselineLeft.x() + newStarts[static_cast<std::size_t>(n)], baselineLeft.y() + travel * (1 - t)},
                       QString(current[n]));
            painter.restore();
        }
    }
    painter.restore();
}

} // namespace talvix
