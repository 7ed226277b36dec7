#pragma once

#include <vector>

#include <QColor>
#include <QLineF>

class QPainter;

namespace talvix {

// The map's thin lines (web, edges, trails, the progress arc) drawn the way the raster engine
// draws fast: in pieces a few device pixels long with a one-pixel cosmetic pen. A line several
// device pixels wide becomes that many parallel hairlines sharing its opacity (a line under two
// pixels wide stays one). A long stroke of a
// wider pen, or one crossing hundreds of rows at once, costs the raster engine ten to a hundred
// times as much (its stroker, and its span blending that hands large batches to other threads).
namespace Hairlines {

// Draws `lines` `width` points wide in `color` at pixel ratio `ratio`.
void draw(QPainter& painter, const std::vector<QLineF>& lines, const QColor& color, double width, double ratio);

// The lines of a polyline through `points`.
std::vector<QLineF> polyline(const std::vector<QPointF>& points);

} // namespace Hairlines
} // namespace talvix
