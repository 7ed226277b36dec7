/*
 * Turns lines into a single path of short pieces, with parallel strands for wide lines, and
 * strokes it once. polyline() prepares a chain of points for draw().
 */
#include "TalvixApp/Map/Hairlines.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace talvix::Hairlines {
namespace {

constexpr double pieceLength = 12; // device pixels

} // namespace

void draw(QPainter& painter, const std::vector<QLineF>& lines, const QColor& color, double width, double ratio)
{
    if (lines.empty() || color.alpha() == 0) return;
    const double pixels = width * ratio;
    // Up to about two pixels one strand carries the width's whole opacity.
    const int strands = std::max(1, static_cast<int>(pixels + 0.25));
    QColor strand = color;
    // Below one device pixel the width becomes opacity: 0.5 pixels give one strand at half the
    // alpha, while 3 pixels give three strands at full alpha.
    strand.setAlphaF(static_cast<float>(color.alphaF() * std::min(pixels / strands, 1.0)));
    QPainterPath path;
    for (const QLineF& line : lines) {
        const double length = line.length();
        // A line without length has no normal, and the next step divides by the length.
        if (length <= 0) continue;
        const QPointF normal(-line.dy() / length, line.dx() / length);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length * ratio / pieceLength)));
        for (int s = 0; s < strands; ++s) {
            // Strands are centred on the line: three at ratio 2 lie at -0.5, 0 and 0.5 points.
            const QPointF offset = normal * ((s - (strands - 1) / 2.0) / ratio);
            for (int piece = 0; piece < pieces; ++piece) {
                path.moveTo(line.pointAt(static_cast<double>(piece) / pieces) + offset);
                path.lineTo(line.pointAt(static_cast<double>(piece + 1) / pieces) + offset);
            }
        }
    }
    QPen pen(strand, 0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(path, pen);
}

std::vector<QLineF> polyline(const std::vector<QPointF>& points)
{
    std::vector<QLineF> lines;
    // Counting from 1 means that no point or a single point gives no lines.
    for (std::size_t i = 1; i < points.size(); ++i)
        lines.emplace_back(points[i - 1], points[i]);
    return lines;
}

} // namespace talvix::Hairlines
