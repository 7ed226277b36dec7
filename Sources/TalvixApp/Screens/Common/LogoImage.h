#pragma once

#include <QByteArray>

#include <optional>

namespace talvix::LogoImage {

// The bytes of any picture the application reads (PNG, JPEG, GIF, WebP, SVG; PDF with the image
// plugin installed) as PNG, scaled down to at most 512 pixels on the longer side, never
// enlarged; none when the bytes are no picture. Any thread.
std::optional<QByteArray> png(const QByteArray& bytes);

} // namespace talvix::LogoImage
