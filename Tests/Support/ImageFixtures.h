#pragma once

#include <string>

// Pictures made on the fly for the tests that decode images.
namespace talvix::test {

// A photo-like picture (gradients with fine noise, so it compresses like a photo) as a JPEG of
// the given quality.
std::string jpegPicture(int width, int height, int quality = 95);
// The same picture as a PNG, with an alpha channel when asked.
std::string pngPicture(int width, int height, bool alpha);
// A black one-bit greyscale PNG: a large canvas in very few bytes, as a decompression bomb is.
std::string blankPNG(int width, int height);

} // namespace talvix::test
