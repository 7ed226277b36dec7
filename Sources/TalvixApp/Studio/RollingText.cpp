#include "TalvixApp/Studio/RollingText.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace talvix {

namespace {

// Where a character at rest covers ink, grown by a pixel for antialiasing: a rolling character
// shows only inside the cells of the two characters it replaces, never over what lies above or
// below the line (a card's title).
QRectF inkCell(const QFontMetricsF& metrics, QChar character, const QPointF& baselineLeft, double advance)
{
    const QRectF ink = metrics.tightBoundingRect(QString(character));
    return QRectF(baselineLeft.x(), baselineLeft.y() + ink.top(), advance, ink.height()).adjusted(0, -1, 0, 1);
}

} // namespace

void paintRollingText(QPainter& painter, const TabularText& text, const QPointF& baselineLeft, const QString& current,
                      const RollingState& state)
{
    if (state.settled() || state.previous == current) {
        text.paint(painter, baselineLeft, current);
        return;
    }
    const QFontMetricsF metrics(text.font, text.device);
    const auto newStarts = text.offsets(current);
    const auto oldStarts = text.offsets(state.previous);
    const double oldLeft = baselineLeft.x() + text.width(current) - text.width(state.previous);
    const double t = state.progress;
    const qsizetype longest = std::max(current.size(), state.previous.size());
    for (qsizetype fromRight = 1; fromRight <= longest; ++fromRight) {
        const qsizetype n = current.size() - fromRight;
        const qsizetype o = state.previous.size() - fromRight;
        const QPointF newAt(baselineLeft.x() + (n >= 0 ? newStarts[static_cast<std::size_t>(n)] : 0), baselineLeft.y());
        const QPointF oldAt(oldLeft + (o >= 0 ? oldStarts[static_cast<std::size_t>(o)] : 0), baselineLeft.y());
        if (n >= 0 && o >= 0 && current[n] == state.previous[o]) {
            text.paint(painter, newAt, QString(current[n]));
            continue;
        }
        QRectF cell;
        if (n >= 0) cell = inkCell(metrics, current[n], newAt, text.advance(current[n]));
        if (o >= 0) cell = cell.united(inkCell(metrics, state.previous[o], oldAt, text.advance(state.previous[o])));
        // The characters travel the height of their cell, so each is gone from it (or wholly in
        // it) at the ends of the roll.
        const double travel = cell.height() * (state.rising ? 1 : -1);
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
        if (o >= 0) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(1 - t, 0.0, 1.0));
            text.paint(painter, oldAt - QPointF(0, travel * t), QString(state.previous[o]));
            painter.restore();
        }
        if (n >= 0) {
            painter.save();
            painter.setOpacity(painter.opacity() * std::clamp(t, 0.0, 1.0));
            text.paint(painter, newAt + QPointF(0, travel * (1 - t)), QString(current[n]));
            painter.restore();
        }
        painter.restore();
    }
}

} // namespace talvix
