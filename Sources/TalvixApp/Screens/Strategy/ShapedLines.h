#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QColor;
class QPainter;

namespace talvix::strategyparts {

// One-line texts shaped once and kept for the painting thread of the application. The strategy
// lists paint the same few thousand strings on every hover, scroll and search frame, and shaping
// them again each time was most of a list's paint. The lines land on exactly the pixels of
// `QPainter::drawText(rect, flags | Qt::TextSingleLine, text)`.
namespace shapedlines {

// The natural width of `value` set in `font` on the painter's device.
double width(QPainter& painter, const QString& value, const QFont& font);
// `value` shortened with an ellipsis to fit `room`, as `TextFitting::elided` shortens it.
QString elided(QPainter& painter, const QString& value, const QFont& font, Qt::TextElideMode mode, double room);
// Paints `value` (already short enough) in the painter's pen, aligned in `rect` horizontally by
// `alignment` and centred vertically.
void paint(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, Qt::Alignment alignment);
// How many lines are kept now (for tests).
int kept();

} // namespace shapedlines

} // namespace talvix::strategyparts
