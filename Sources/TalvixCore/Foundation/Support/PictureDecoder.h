#pragma once

#include <optional>
#include <string>
#include <string_view>

// The process's one bitmap decoder (libvips), for pictures too large to decode whole.
namespace talvix::PictureDecoder {

// Starts the decoder once for the process: every loader blocked but the six web bitmap formats
// (JPEG, PNG, WebP, GIF, HEIF, TIFF), no cache of decoded pixels, one thread per decode. False
// when it cannot start. Any thread.
bool start();

// The picture in `bytes` as PNG bytes, shrunk while it is decoded so that its longer side is at
// most `longest` (never enlarged); a picture is never held whole in memory, so a huge one costs
// about as much as a small one. None when the bytes are no picture these loaders read, when it
// claims more than `mostPixels`, or when decoding fails. Any thread.
std::optional<std::string> shrunkPNG(std::string_view bytes, int longest, double mostPixels);

} // namespace talvix::PictureDecoder
