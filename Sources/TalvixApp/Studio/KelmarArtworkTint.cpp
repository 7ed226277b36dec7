/*
 * Recolours a copy of an image pixel by pixel. Each colour is turned about the grey axis, then
 * drawn towards its own grey and darkened, and only at the end rounded back to bytes. Alpha passes
 * through unchanged, and the result returns to the premultiplied format that load also uses.
 */
#include "TalvixApp/Studio/KelmarArtwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace talvix::KelmarArtwork {

namespace {

constexpr double hueTurn = 92 * std::numbers::pi / 180;
constexpr double saturation = 0.8;
constexpr double brightness = -0.06;

using Matrix = std::array<std::array<double, 3>, 3>;

// Turning hues about the grey axis keeps greys grey and keeps each colour's luminance, so the
// artwork changes colour without changing its light and shade.
Matrix hueRotation(double angle)
{
    // Each row sums to 1 at any angle, because the cosine and sine terms cancel; that is what
    // keeps greys grey. At angle 0 the matrix is the identity.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {{
        {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
        {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
        {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072},
    }};
}

int channel(double value)
{
    // Turning and darkening can push a value outside 0…1, so it is clamped before scaling;
    // otherwise it would spill out of its byte.
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

} // namespace

std::optional<QImage> tinted(const QImage& image)
{
    if (image.isNull()) return std::nullopt;
    // Straight (not premultiplied) colour, so the brightness shift leaves transparent pixels clear.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull()) return std::nullopt;
    static const Matrix turn = hueRotation(hueTurn);
    for (int y = 0; y < result.height(); ++y) {
        // The cast relies on the conversion above: Format_ARGB32 stores each pixel as one QRgb.
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = row[x];
            const std::array<double, 3> in{qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0};
            std::array<double, 3> out{};
            for (std::size_t i = 0; i < 3; ++i)
                out[i] = turn[i][0] * in[0] + turn[i][1] * in[1] + turn[i][2] * in[2];
            const double grey = 0.2125 * out[0] + 0.7154 * out[1] + 0.0721 * out[2];
            // Saturation scales the distance from grey: with grey 0.5, a value of 0.7 becomes 0.5
            // + 0.2 × 0.8 - 0.06 = 0.6. White ends at 0.94, stored as 240, and black is clamped to
            // 0.
            for (double& value : out) value = grey + (value - grey) * saturation + brightness;
            row[x] = qRgba(channel(out[0]), channel(out[1]), channel(out[2]), qAlpha(pixel));
        }
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace talvix::KelmarArtwork
