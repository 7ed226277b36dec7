/*
 * Turns a request for a round mark into a cached image: sizes and opacities are rounded to steps,
 * the steps are packed into one 64-bit key, and an image is painted only when its key is new.
 * Blender composites such images straight into a target's pixels, four at a time where SSE2 is
 * available. A returned reference lasts only until the cache is cleared, by a ratio change or by
 * an insertion into a full cache, so use a sprite before asking for the next.
 */
#include "TalvixApp/Map/MapSprites.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRadialGradient>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvix {
namespace {

// A full cache is emptied whole before the next insertion; entries are not dropped one by one.
constexpr std::size_t kept = 8192;

// The four channels of `pixel` times `factor` / 255, two channels per multiplication.
inline QRgb scaled(QRgb pixel, unsigned factor)
{
    // The mask leaves an empty byte above each channel, room for a product of up to 255 × 255 =
    // 65025 without a carry into the neighbour.
    std::uint32_t low = (pixel & 0xFF00FF) * factor;
    // Rounded division by 255 without dividing: for 200 × 128 = 25600, (25600 + 100 + 128) >> 8
    // gives 100.
    low = ((low + ((low >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    std::uint32_t high = ((pixel >> 8) & 0xFF00FF) * factor;
    high = (high + ((high >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return high | low;
}

#if defined(__SSE2__)
// Four premultiplied pixels of `over` laid on four of `under`: each channel of `under` keeps
// 1 − alpha of itself, rounded as a product of bytes divided by 255 is.
inline __m128i over4(__m128i over, __m128i under)
{
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i alpha = _mm_srli_epi32(over, 24);
    // Each pixel's alpha is copied into both 16-bit halves, so one register of factors serves both
    // channel pairs.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
    const auto times = [&keep](__m128i channels) {
        __m128i product = _mm_add_epi16(_mm_mullo_epi16(channels, keep), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
    };
    const __m128i blueRed = times(_mm_and_si128(under, low));
    const __m128i greenAlpha = times(_mm_and_si128(_mm_srli_epi16(under, 8), low));
    return _mm_adds_epu8(over, _mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)));
}
#endif

// Clamping keeps a step count inside its key field, so an oversized value takes the limit and does
// not spill into the next field.
int steps(double value, double per, int most)
{
    return std::clamp(static_cast<int>(std::lround(value * per)), 0, most);
}

} // namespace

void MapSprites::setRatio(double ratio)
{
    // The key does not include the ratio, so images made for another ratio would be found again if
    // they were kept.
    if (ratio == ratio_) return;
    ratio_ = ratio;
    images_.clear();
}

const QImage& MapSprites::disc(const MapColor& color, double radius, std::optional<double> glintAlpha)
{
    // No glint and a glint of 0 share one image.
    return find(Kind::disc, color, radius, 0, glintAlpha.value_or(0));
}

const QImage& MapSprites::ring(const MapColor& color, double radius, double width)
{
    return find(Kind::ring, color, radius, width, 0);
}

const QImage& MapSprites::glow(const MapColor& color, double radius)
{
    // Whole-point radii let close sizes share an image: 7.4 becomes 7, and anything below 1.5
    // becomes 1.
    return find(Kind::glow, color.at(1), std::max(1.0, std::round(radius)), 0, 0);
}

// Holds a raw pointer into `target`, which must outlive the Blender and keep its pixel buffer; the
// stride is counted in 4-byte pixels.
MapSprites::Blender::Blender(QImage& target)
    : pixels_(reinterpret_cast<QRgb*>(target.bits())), stride_(target.bytesPerLine() / 4), width_(target.width()),
      height_(target.height()), ratio_(target.devicePixelRatio())
{
}

void MapSprites::Blender::blend(const QImage& sprite, const QPointF& centre)
{
    const int w = sprite.width(), h = sprite.height();
    // floor(v + 0.5) rounds the same way on both sides of zero, where a plain cast would pull
    // negative positions inwards. The sprite's pixels are copied one to one, so it must have been
    // made at the target's ratio.
    const int left = static_cast<int>(std::floor(centre.x() * ratio_ - w / 2.0 + 0.5));
    const int top = static_cast<int>(std::floor(centre.y() * ratio_ - h / 2.0 + 0.5));
    // Clips to the target: with left = -3 the first three sprite columns are skipped, and a sprite
    // wholly outside gives an empty range.
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(w, width_ - left), y1 = std::min(h, height_ - top);
    if (x0 >= x1 || y0 >= y1) return;
    const auto* source = reinterpret_cast<const QRgb*>(sprite.constBits());
    const qsizetype sourceStride = sprite.bytesPerLine() / 4;
    for (int y = y0; y < y1; ++y) {
        const QRgb* from = source + y * sourceStride;
        QRgb* to = pixels_ + (top + y) * stride_ + left;
        int x = x0;
#if defined(__SSE2__)
        // Clipping can start a row at any pixel, hence the unaligned loads and stores.
        for (; x + 4 <= x1; x += 4) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), over4(over, under));
        }
#endif
        // Finishes the last pixels of a row, or the whole row without SSE2.
        for (; x < x1; ++x) {
            const QRgb over = from[x];
            const unsigned alpha = qAlpha(over);
            // No channel can overflow in the sum below: a premultiplied channel is at most alpha,
            // and the scaled target at most 255 − alpha.
            if (alpha == 0) continue;
            // Source over, both premultiplied: the target keeps 1 − alpha of itself.
            to[x] = alpha == 255 ? over : over + scaled(to[x], 255 - alpha);
        }
    }
}

const QImage& MapSprites::find(Kind kind, const MapColor& color, double radius, double width, double glint)
{
    const int radiusSteps = std::max(1, steps(radius, 4, 0x3FFF));
    const int widthSteps = steps(width, 10, 0x7F);
    const int alphaSteps = steps(color.alpha, 64, 64);
    const int glintSteps = steps(glint, 20, 20);
    // From the top: 2 bits of kind, 24 for the colour, 14 for the radius, 7 for the width, 7 for
    // the opacity and 10 for the glint. A wider step range needs a wider field.
    const std::uint64_t key = (static_cast<std::uint64_t>(kind) << 62) | (std::uint64_t(color.value()) << 38) |
                              (std::uint64_t(radiusSteps) << 24) | (std::uint64_t(widthSteps) << 17) |
                              (std::uint64_t(alphaSteps) << 10) | std::uint64_t(glintSteps);
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    if (images_.size() >= kept) images_.clear();

    // Painting from the steps, not the arguments, gives one image per key whichever request came
    // first: radii 3.3 and 3.2 both draw at 3.25.
    const double r = radiusSteps / 4.0;
    const double w = widthSteps / 10.0;
    // Half the stroke lies outside the radius, and one more point leaves room for soft edges: a
    // ring of radius 4 and width 1 at ratio 2 takes 22 pixels.
    const int pixels = static_cast<int>(std::ceil((r + w / 2 + 1) * 2 * ratio_));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio_);
    {
        // The inner scope ends the painter before the image is moved into the cache.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double half = pixels / ratio_ / 2;
        const QPointF centre(half, half);
        QColor qt(color.red, color.green, color.blue);
        qt.setAlphaF(static_cast<float>(alphaSteps / 64.0));
        switch (kind) {
        case Kind::disc:
            painter.setPen(Qt::NoPen);
            painter.setBrush(qt);
            painter.drawEllipse(centre, r, r);
            if (glintSteps > 0) {
                QColor white(255, 255, 255);
                // The glint fades with its dot: a glint of 0.5 on a half-opaque dot is drawn at
                // 0.25.
                white.setAlphaF(static_cast<float>(glintSteps / 20.0 * alphaSteps / 64.0));
                painter.setBrush(white);
                painter.drawEllipse(QRectF(centre.x() - 0.65 * r, centre.y() - 0.65 * r, 0.6 * r, 0.6 * r));
            }
            break;
        case Kind::ring:
            painter.setPen(QPen(qt, w));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, r, r);
            break;
        case Kind::glow: {
            QRadialGradient gradient(centre, r);
            QColor clear = qt;
            clear.setAlpha(0);
            gradient.setColorAt(0, qt);
            gradient.setColorAt(1, clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawEllipse(centre, r, r);
            break;
        }
        }
    }
    return images_.emplace(key, std::move(image)).first->second;
}

} // namespace talvix
