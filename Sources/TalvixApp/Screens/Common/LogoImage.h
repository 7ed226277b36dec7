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
// enlarged. A bitmap too large to decode whole is shrunk while it is decoded. A picture is
// refused as too large only when its header claims a canvas beyond the pixel bound or one its
// decoder would hold whole beyond the memory bound, judged before any pixel is read; bytes that
// fail to decode are no picture. Slow for a huge picture: call it off the window's thread. Any
// thread.
Converted convert(const QByteArray& bytes);
// The PNG alone; none when the bytes gave none.
std::optional<QByteArray> png(const QByteArray& bytes);

} // namespace talvix::LogoImage
