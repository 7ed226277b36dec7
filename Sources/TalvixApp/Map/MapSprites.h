#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <QImage>
#include <QPainter>
#include <QPointF>

#include "TalvixCore/Screens/Map/MapColor.h"

namespace talvix {

// Small prepared images of the map's round marks, one per colour (its opacity baked in, in
// steps of 1/64), kind and size step (radii in quarter points, stroke widths in tenths), at the
// pixel ratio they are drawn at. A frame blits these instead of filling shapes, and never with a
// painter opacity: the raster engine draws thousands of plain images in the time a path of
// thousands of circles takes to fill once, and an image drawn with an opacity costs it several
// times a plain one. The cache forgets everything when it grows past a few thousand images or
// the ratio changes. One painting thread only.
class MapSprites {
public:
    // A filled circle, with the dot's white glint at `glintAlpha` when given.
    const QImage& disc(const MapColor& color, double radius, std::optional<double> glintAlpha = std::nullopt);
    // A circle stroked `width` wide, centred on the radius.
    const QImage& ring(const MapColor& color, double radius, double width);
    // A disc fading from the colour at its centre to clear at `radius`, at full strength (glows
    // are drawn at their opacity: their radii and opacities vary too finely to prepare each),
    // its radius in whole points.
    const QImage& glow(const MapColor& color, double radius);

    void setRatio(double ratio);
    double ratio() const { return ratio_; }
    std::size_t size() const { return images_.size(); }

    // Draws `sprite` centred on `centre` (logical coordinates).
    static void draw(QPainter& painter, const QImage& sprite, const QPointF& centre)
    {
        const double ratio = sprite.devicePixelRatio();
        painter.drawImage(QPointF(centre.x() - sprite.width() / ratio / 2, centre.y() - sprite.height() / ratio / 2),
                          sprite);
    }
    // Lays sprites over the pixels of one premultiplied image, centred on points in logical
    // coordinates and rounded to whole device pixels: tens of thousands of small images a
    // frame, where the painter's own per-image work would cost more than their pixels.
    class Blender {
    public:
        explicit Blender(QImage& target);
        void blend(const QImage& sprite, const QPointF& centre);

    private:
        QRgb* pixels_;
        qsizetype stride_;
        int width_;
        int height_;
        double ratio_;
    };

private:
    enum class Kind : std::uint64_t { disc, ring, glow };
    const QImage& find(Kind kind, const MapColor& color, double radius, double width, double glint);

    double ratio_ = 1;
    std::unordered_map<std::uint64_t, QImage> images_;
};

} // namespace talvix
