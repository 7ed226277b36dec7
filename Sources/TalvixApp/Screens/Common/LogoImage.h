#pragma once

#include <QByteArray>

#include <optional>

namespace talvix::LogoImage {

// What became of a picture given as a logo: its PNG, else why there is none.
struct Converted {
    enum class Refusal { none, notAPicture, tooLarge };
    std::optional<QByteArray> png;
    Refusal refusal = Refusal::none;
};

// The bytes of any picture the application reads (PNG, JPEG, GIF, WebP, SVG; PDF with the image
// plugin installed) as PNG, scaled down to at most 512 pixels on the longer side, never
// enlarged. A bitmap too large to decode whole is shrunk while it is decoded; it is refused as
// too large only when even that fails. Any thread.
Converted convert(const QByteArray& bytes);
// The PNG alone; none when the bytes gave none.
std::optional<QByteArray> png(const QByteArray& bytes);

} // namespace talvix::LogoImage
