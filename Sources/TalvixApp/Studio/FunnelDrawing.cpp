/*
 * Draws the funnel by building one smooth outline and then reusing it, scaled about the box centre
 * and clipped to a band, for every layer. The layers go from back to front: shadow, faint whole
 * shape, filled bands, selected contour, rival outlines, labels. The shadow comes before the band
 * clip is set and the labels after it is lifted, so neither is cut at the gaps. The drawing keeps
 * no state between calls and gives the painter back as it was.
 */
#include "TalvixApp/Studio/FunnelDrawing.h"

#include <QLinearGradient>
#include <QPainter>

#include "TalvixCore/Screens/Strategy/FunnelFigures.h"

namespace talvix {

namespace {

// Multiplies the colour's existing alpha: one at 0.5 with a factor of 0.42 ends at 0.21.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

// Adds the same share of 255 to each channel and caps it. With 0.05, a channel of 200 becomes 212
// and one of 250 stops at 255.
QColor brightened(const QColor& color, double amount)
{
    const auto lift = [&](int channel) { return std::min(255, static_cast<int>(channel + 255 * amount)); };
    QColor out(lift(color.red()), lift(color.green()), lift(color.blue()));
    out.setAlphaF(color.alphaF());
    return out;
}

// `path` scaled horizontally by `sx` and vertically by `sy` about the centre of `box`.
QPainterPath scaled(const QPainterPath& path, const QRectF& box, double sx, double sy)
{
    // Qt applies these to a point in reverse order: move the centre to the origin, scale, move
    // back. With the centre at x = 100 and `sx` 0.5, a point at 180 lands on 140.
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    transform.scale(sx, sy);
    transform.translate(-box.center().x(), -box.center().y());
    return transform.map(path);
}

} // namespace

QPainterPath FunnelDrawing::silhouette(const QRectF& box, const std::vector<double>& widths, double progress)
{
    const auto knots = funnelfigures::knots(widths, progress, box.top(), box.width(), box.height());
    QPainterPath path;
    if (knots.empty()) return path;
    const double cx = box.center().x();
    path.moveTo(cx - knots.front().halfWidth, knots.front().y);
    path.lineTo(cx + knots.front().halfWidth, knots.front().y);
    for (std::size_t k = 1; k < knots.size(); ++k) {
        const auto& from = knots[k - 1];
        const auto& to = knots[k];
        const double d = to.y - from.y;
        // Both control points sit at half height, straight below and above their knots, so the
        // curve leaves and enters vertically and consecutive pieces join without a kink. From half
        // width 50 at y = 0 to 30 at y = 40, they lie at offsets 50 and 30, both at y = 20.
        path.cubicTo(cx + from.halfWidth, from.y + d / 2, cx + to.halfWidth, to.y - d / 2, cx + to.halfWidth, to.y);
    }
    path.lineTo(cx - knots.back().halfWidth, knots.back().y);
    // Back up the left side, mirroring the right. The index is unsigned, so the loop stops at 1
    // and reads `j - 1`.
    for (std::size_t j = knots.size() - 1; j > 0; --j) {
        const auto& from = knots[j];
        const auto& to = knots[j - 1];
        const double d = from.y - to.y;
        path.cubicTo(cx - from.halfWidth, from.y - d / 2, cx - to.halfWidth, to.y + d / 2, cx - to.halfWidth, to.y);
    }
    path.closeSubpath();
    return path;
}

QRectF FunnelDrawing::band(const QRectF& box, int index, double gap)
{
    const double height = funnelfigures::bandHeight(box.height(), gap);
    return QRectF(box.left(), box.top() + funnelfigures::bandTop(index, box.height(), gap), box.width(), height);
}

void FunnelDrawing::paint(QPainter& painter, const QRectF& box, const Label& label) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<double> widths(funnelfigures::templateWidths.begin(), funnelfigures::templateWidths.end());
    const QPainterPath shape = silhouette(box, widths);
    QPainterPath bands;
    for (int i = 0; i < 3; ++i)
        bands.addRect(band(box, i, gap));
    const QPainterPath clipped = shape.intersected(bands);

    if (shadow) {
        // A soft shadow under the cut funnel: widening strokes of a faint colour, offset down.
        const QPainterPath dropped = QTransform::fromTranslate(0, 6).map(clipped);
        constexpr int rings = 6;
        // The strokes are 24 down to 4 wide and pile up near the edge. A point 11 units out lies
        // under the widest one only, while one at the edge lies under all six, which makes the
        // fade.
        for (int ring = rings; ring >= 1; --ring) {
            QPen pen(withAlpha(color, 0.22 / rings), ring * 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.strokePath(dropped, pen);
        }
        painter.fillPath(dropped, withAlpha(color, 0.22 / rings));
    }

    painter.setClipPath(bands);
    painter.fillPath(shape, withAlpha(color, 0.09));
    for (int i = 0; i < 3; ++i) {
        const double fill = fills[static_cast<std::size_t>(i)];
        if (fill <= 0) continue;
        QPainterPath own;
        own.addRect(band(box, i, gap));
        // Scales the whole outline, then keeps this band's part, so the sides keep the funnel's
        // curve. A fill of 0.5 at half growth gives a quarter of the full width.
        const QPainterPath grown = scaled(shape, box, fill * progress, 1).intersected(own);
        if (flat) {
            painter.fillPath(grown, withAlpha(color, funnelfigures::flatOpacities[static_cast<std::size_t>(i)]));
            continue;
        }
        const QColor base = selected == i ? brightened(color, 0.05) : color;
        // Runs over the whole box, not the band, so the upper bands are fainter than the lower
        // ones.
        QLinearGradient depth(box.topLeft(), box.bottomLeft());
        depth.setColorAt(0, withAlpha(base, 0.42));
        depth.setColorAt(0.5, withAlpha(base, 0.75));
        depth.setColorAt(1, base);
        painter.fillPath(grown, depth);
        QLinearGradient sheen(box.topLeft(), box.topRight());
        sheen.setColorAt(0, QColor(255, 255, 255, 51));
        sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
        sheen.setColorAt(1, QColor(0, 0, 0, 13));
        painter.fillPath(grown, sheen);
    }
    if (selected && *selected >= 0 && *selected < 3) {
        painter.save();
        // Intersecting keeps the outer clip; the whole contour is stroked, but only this band's
        // part shows.
        painter.setClipRect(band(box, *selected, gap), Qt::IntersectClip);
        QPen pen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(shape, pen);
        painter.restore();
    }
    if (rival) {
        QPen pen(rivalColor, 2, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
        // Dash lengths count in pen widths, so with a pen of 2 these are 5 units on and 4 off
        // before the round caps lengthen each dash.
        pen.setDashPattern({5.0 / 2, 4.0 / 2});
        pen.setMiterLimit(10);
        for (int i = 0; i < 3; ++i) {
            const double fill = (*rival)[static_cast<std::size_t>(i)];
            if (fill <= 0) continue;
            painter.save();
            painter.setClipRect(band(box, i, gap), Qt::IntersectClip);
            // The factors just below 1 draw the outline slightly inside its true size, so even a
            // full band's stroke is pulled in from the silhouette's edge.
            painter.strokePath(scaled(shape, box, fill * progress * 0.985, 0.995), pen);
            painter.restore();
        }
    }
    painter.setClipping(false);
    if (label) {
        for (int i = 0; i < 3; ++i)
            label(painter, i, band(box, i, gap));
    }
    painter.restore();
}

} // namespace talvix
