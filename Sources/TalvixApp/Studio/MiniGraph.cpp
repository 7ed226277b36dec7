/*
 * Turns a series of numbers into a small line drawing. paint() asks points() for the line in the
 * rectangle's size, shifts it to the rectangle's corner and strokes it over an optional gradient
 * area.
 */
#include "TalvixApp/Studio/MiniGraph.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace talvix {

std::vector<QPointF> MiniGraph::points(const std::vector<double>& values, double width, double height)
{
    std::vector<QPointF> made;
    if (values.size() < 2) return made;
    // The floor keeps the division below defined when all values are zero; such a series becomes a
    // flat line at height - 1.
    const double peak = std::max(*std::max_element(values.begin(), values.end()), 1e-9);
    const double step = width / static_cast<double>(values.size() - 1);
    // Values 0, 5, 10 in a 100 by 20 frame give the points (0, 19), (50, 10) and (100, 1).
    for (std::size_t i = 0; i < values.size(); ++i)
        made.emplace_back(static_cast<double>(i) * step, (height - 1) - values[i] / peak * (height - 2));
    return made;
}

void MiniGraph::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    const auto line = points(values, rect.width(), rect.height());
    if (line.empty()) return;
    QPainterPath path;
    path.moveTo(line.front() + rect.topLeft());
    for (std::size_t i = 1; i < line.size(); ++i)
        path.lineTo(line[i] + rect.topLeft());
    const QColor stroke = color.resolve(appearance);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill) {
        // The area is closed on a copy, so the stroke below follows the values and not the area's
        // sides.
        QPainterPath area = path;
        area.lineTo(rect.bottomRight());
        area.lineTo(rect.bottomLeft());
        area.closeSubpath();
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        QColor top = stroke;
        top.setAlphaF(stroke.alphaF() * 0.28f);
        QColor bottom = stroke;
        bottom.setAlphaF(stroke.alphaF() * 0.02f);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillPath(area, gradient);
    }
    QPen pen(stroke, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(path, pen);
    painter.restore();
}

} // namespace talvix
