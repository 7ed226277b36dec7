#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// The brand images: the two wordmarks, the mascot and its red variant, the tray template and the
// application icons. Each is drawn from vector artwork in the application's resources the first
// time it is asked for and kept for the run; first reads from several threads are safe. A missing
// or broken resource gives a null image, which the views draw as nothing.
namespace talvix::KelmarArtwork {

// The image drawn from the brand resource `name` (no extension) at its own size, in points;
// `scale` device pixels per point. Null when there is no such resource or it cannot be drawn.
QImage load(const QString& name, qreal scale = 1);

// The red-accented copy of `image`: its hues turned by 92°, saturation 0.8, brightness -0.06,
// alpha and size kept. None for a null image. Keeps nothing: every call works anew.
std::optional<QImage> tinted(const QImage& image);

// Wordmark for the light appearance (dark letters) and for the dark one (light letters).
const QImage& light();
const QImage& dark();
const QImage& mascot();
// The ruby mascot: a red mascot resource when the application has one, else the tint of `mascot`.
const std::optional<QImage>& tintedMascot();

// The tray image: a shape to be coloured by its user, 30 × 18 points, at one and two device
// pixels per point.
struct TrayTemplate {
    std::vector<QImage> representations;
};
const TrayTemplate& tray();

} // namespace talvix::KelmarArtwork
