/*
 * Paints shadows by drawing a shape's coverage into an image, blurring that with box passes and
 * tinting it. Finished images sit in one process-wide cache behind a mutex. `paintShadow` chooses
 * the way: a plain fill when there is no blur, an image of the exact size for small shapes, or a
 * fixed tile cut into nine slices for large ones. The extent derived from the blur ties the parts
 * together: it sets the margin inside the image, the offset at which the image is drawn and the
 * reach reported to callers.
 */
#include "TalvixApp/Studio/Shadow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"

namespace talvix::Studio {
namespace {

// The blur radius is read as twice the Gaussian's standard deviation; the shadow fades out
// within three deviations.
double sigmaFor(double blur)
{
    return blur / 2;
}
double extentFor(double blur)
{
    // Rounded up to whole points: a blur of 1 gives 3 * 0.5 = 1.5, so 2.
    return std::ceil(3 * sigmaFor(blur));
}

// Three box passes approximate a Gaussian of `sigma` pixels.
std::vector<int> boxSizes(double sigma)
{
    // Box widths must be odd to have a centre pixel. For a sigma of 2 the ideal width is sqrt(17),
    // about 4.1, so `lower` is 4, made 3, and `upper` is 5; `m` rounds from 1.5 to 2, and the
    // passes are 3, 3 and 5 wide.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.push_back(i < m ? lower : upper);
    return sizes;
}

// Averages each row or column over 2 * radius + 1 samples with a running sum, so the cost per
// pixel does not grow with the radius. Samples past the ends count as zero.
void boxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0) return;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            return horizontal ? data[static_cast<std::size_t>(l * width + i)]
                              : data[static_cast<std::size_t>(i * width + l)];
        };
        // Copied first, because the running sum still subtracts samples whose places in `data`
        // have been overwritten by then.
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = at(i);
        float sum = 0;
        const auto value = [&](int i) { return (i < 0 || i >= length) ? 0.0f : line[static_cast<std::size_t>(i)]; };
        for (int i = -radius; i <= radius; ++i)
            sum += value(i);
        for (int i = 0; i < length; ++i) {
            at(i) = sum * scale;
            // Slides the window one step: with radius 1, going from index 0 to 1 adds sample 2 and
            // drops sample -1.
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

QImage renderShadow(QSizeF shapeSize, double radius, double blur, QColor color, double ratio)
{
    const double extent = extentFor(blur);
    const QSizeF pointSize(shapeSize.width() + 2 * extent, shapeSize.height() + 2 * extent);
    const int width = std::max(1, static_cast<int>(std::ceil(pointSize.width() * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(pointSize.height() * ratio)));
    QImage mask(width, height, QImage::Format_Alpha8);
    if (mask.isNull()) return {};
    mask.fill(0);
    {
        // The enclosing block ends this painter before the mask's pixels are read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.fillPath(continuousRect(QRectF(QPointF(extent, extent), shapeSize), radius), Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[static_cast<std::size_t>(y * width + x)] = row[x] / 255.0f;
    }
    // The blur is in points but the passes run on pixels, so sigma is scaled by the ratio.
    for (const int size : boxSizes(sigmaFor(blur) * ratio)) {
        boxPass(alpha, width, height, (size - 1) / 2, true);
        boxPass(alpha, width, height, (size - 1) / 2, false);
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull()) return {};
    const float a = static_cast<float>(color.alphaF());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Clamped because rounding in the running sums can leave a value slightly outside 0 to
            // 1.
            const float coverage = std::clamp(alpha[static_cast<std::size_t>(y * width + x)] * a, 0.0f, 1.0f);
            row[x] =
                qPremultiply(qRgba(color.red(), color.green(), color.blue(), static_cast<int>(coverage * 255 + 0.5f)));
        }
    }
    shadow.setDevicePixelRatio(ratio);
    return shadow;
}

using Key = std::tuple<double, double, double, double, QRgb, double>;

QImage cachedShadow(QSizeF shapeSize, double radius, double blur, QColor color, double ratio)
{
    static std::mutex mutex;
    static std::map<Key, QImage> cache;
    const Key key{shapeSize.width(), shapeSize.height(), radius, blur, color.rgba(), ratio};
    {
        // The lock is not held while rendering, so two threads may make the same image at once;
        // `emplace` then keeps the first, and each caller still gets an image.
        std::lock_guard lock(mutex);
        if (const auto found = cache.find(key); found != cache.end()) return found->second;
    }
    QImage made = renderShadow(shapeSize, radius, blur, color, ratio);
    std::lock_guard lock(mutex);
    if (cache.size() > 256) cache.clear(); // sizes in use come back on the next paint
    cache.emplace(key, made);
    return made;
}

// Large shapes: one tile with straight middles, drawn as nine slices stretched to the shape.
void paintNineSlice(QPainter& painter, const QRectF& target, const QImage& tile, double ratio, const QRectF& hidden)
{
    // Only the one-pixel middle column and row stretch, so the corners keep their size. At ratio
    // 1, a tile 82 pixels wide drawn to a target 224 points wide gives columns of 41, 143 and 40.
    const int tw = tile.width();
    const int th = tile.height();
    const int cx = tw / 2;
    const int cy = th / 2;
    const double left = cx / ratio, right = (tw - cx - 1) / ratio;
    const double top = cy / ratio, bottom = (th - cy - 1) / ratio;
    const double xs[4] = {target.left(), target.left() + left, target.right() - right, target.right()};
    const double ys[4] = {target.top(), target.top() + top, target.bottom() - bottom, target.bottom()};
    const int sx[4] = {0, cx, cx + 1, tw};
    const int sy[4] = {0, cy, cy + 1, th};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF destination(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            // A QRect built from two points includes its bottom right one, hence the - 1.
            const QRect source(QPoint(sx[column], sy[row]), QPoint(sx[column + 1] - 1, sy[row + 1] - 1));
            if (destination.isEmpty() || source.isEmpty()) continue;
            if (row == 1 && column == 1 && hidden.contains(destination)) continue;
            painter.drawImage(destination, tile, source);
        }
    }
}

} // namespace

QMarginsF ShadowStyle::reach() const
{
    const double extent = extentFor(blur);
    // The offset takes from one side what it adds to the other. Blur 1 with dy 1 has an extent of
    // 2 and reaches 2 left, 1 up, 2 right and 3 down.
    return {std::max(0.0, extent - dx), std::max(0.0, extent - dy), std::max(0.0, extent + dx),
            std::max(0.0, extent + dy)};
}

QMarginsF reachOf(const std::vector<ShadowStyle>& shadows)
{
    QMarginsF reach;
    for (const auto& shadow : shadows) {
        const QMarginsF r = shadow.reach();
        reach = {std::max(reach.left(), r.left()), std::max(reach.top(), r.top()), std::max(reach.right(), r.right()),
                 std::max(reach.bottom(), r.bottom())};
    }
    return reach;
}

void paintShadow(QPainter& painter, const QRectF& shape, double radius, const ShadowStyle& style, Appearance appearance,
                 const QRectF& hidden)
{
    if (shape.isEmpty()) return;
    const QColor color = style.color.resolve(appearance);
    if (color.alpha() == 0) return;
    const QRectF moved = shape.translated(style.dx, style.dy);
    if (style.blur <= 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRect(moved, radius), color);
        painter.restore();
        return;
    }
    const double ratio = painter.device() ? std::max(1.0, painter.device()->devicePixelRatioF()) : 1.0;
    const double extent = extentFor(style.blur);
    const QRectF target = moved.adjusted(-extent, -extent, extent, extent);
    const double r = std::clamp(radius, 0.0, std::min(shape.width(), shape.height()) / 2);
    // Takes a corner's curve to end 1.6 radii in and the blur to act one extent further, so the
    // middle of the tile is uniform and can be stretched. Radius 10 and blur 8 give ceil(2 * (16 +
    // 12)) + 2 = 58. The side does not depend on the shape's size, so large shapes with the same
    // style share a tile.
    const double tileSide = std::ceil(2 * (1.6 * r + extent)) + 2;
    if (shape.width() >= tileSide && shape.height() >= tileSide) {
        const QImage tile = cachedShadow(QSizeF(tileSide, tileSide), r, style.blur, color, ratio);
        if (!tile.isNull()) paintNineSlice(painter, target, tile, ratio, hidden);
        return;
    }
    const QImage image = cachedShadow(shape.size(), r, style.blur, color, ratio);
    // The image carries the extent as a margin on each side, so drawing it at the target's corner
    // puts the shape itself at `moved`.
    if (!image.isNull()) painter.drawImage(target.topLeft(), image);
}

} // namespace talvix::Studio
