#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Support/PictureCost.h"

// The process's one bitmap decoder (libvips), for pictures too large to decode whole.
namespace talvix::PictureDecoder {

// Starts the decoder once for the process: every loader blocked but the four web bitmap formats
// whose cost their header tells (JPEG, PNG, WebP, GIF), no cache of decoded pixels, one thread
// per decode. False when it cannot start. Any thread.
bool start();

// Why a picture is not decoded: its bytes are no picture these loaders read whole (or a damaged
// one), or it claims a canvas beyond the pixel or memory bound.
enum class Refusal { notAPicture, tooLarge };

// Whether the picture in `bytes` may be decoded here, judged from its header before any pixel
// is: none when it may, else why not. A picture is refused as too large when it claims more than
// `mostPixels`, or when shrinking it would hold more than `mostBytes`. Any thread.
std::optional<Refusal> refusal(std::string_view bytes, double mostPixels, double mostBytes = pictureMemoryLimit);

// What shrinking a picture gave: its PNG, else why there is none.
struct Shrunk {
    std::optional<std::string> png;
    Refusal refusal = Refusal::notAPicture;
};

// The picture in `bytes` as PNG bytes, shrunk while it is decoded so that its longer side is at
// most `longest` (never enlarged). A plain picture is never held whole in memory, so a huge one
// costs about as much as a small one; one that would be held whole beyond the memory bound is
// refused first (see `refusal`). A damaged picture fails to decode and reads as no picture. Any
// thread.
Shrunk shrunkPNG(std::string_view bytes, int longest, double mostPixels);

} // namespace talvix::PictureDecoder
