#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace talvix {

class MapScene;

// The site map as a picture: the scene as it stands (style, colour mode, zoom, pan, highlight,
// pinned page), drawn on a 1600 × 1100-point canvas at scale 2 (3,200 × 2,200 pixels) over a
// full-bleed background (a near-black in the dark appearance, white in the light one), with
// labels, 40 points kept free at the top and bottom.
namespace MapPicture {

inline constexpr QSize points{1600, 1100};
inline constexpr double scale = 2;

QImage render(MapScene& scene, bool dark, double now);
// The same picture of a canvas of `canvas` points over `background`.
QImage render(MapScene& scene, bool dark, double now, QSize canvas, const QColor& background);
// The picture encoded as PNG; empty when encoding failed.
QByteArray png(const QImage& picture);

} // namespace MapPicture
} // namespace talvix
