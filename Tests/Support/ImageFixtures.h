#pragma once

#include <string>

// Pictures made on the fly for the tests that decode images.
namespace talvix::test {

// A photo-like picture (gradients with fine noise, so it compresses like a photo) as a JPEG of
// the given quality.
std::string jpegPicture(int width, int height, int quality = 95);
// The same picture as a PNG, with an alpha channel when asked.
std::string pngPicture(int width, int height, bool alpha);
// The same picture as a TIFF.
std::string tiffPicture(int width, int height);
// A black one-bit greyscale PNG: a large canvas in very few bytes, as a decompression bomb is.
std::string blankPNG(int width, int height);
// A one-colour RGB PNG (0xRRGGBB), made a row at a time so that a huge canvas never sits in
// memory; only the first `rows` rows are written when asked, as a canvas too large to finish.
std::string solidPNG(int width, int height, unsigned rgb, int rows = -1);
// A PNG of zero samples in seven interlaced passes, `bands` samples of `depth` bits a pixel: a
// huge canvas in few bytes that a decoder holds whole before it can show a row. Made a stretch at
// a time, so the canvas never sits in memory here. Stored, its samples are not compressed: the file
// is as large as the canvas, as a picture of fine noise is.
std::string interlacedPNG(int width, int height, int bands, int depth, bool stored = false);
// A black greyscale JPEG in two progressive scans (the DC terms, then every block's AC terms as
// runs of empty blocks), written by hand so that its coefficients are never held here; a decoder
// holds them all before it can show a row.
std::string progressiveGreyJPEG(int width, int height);

} // namespace talvix::test
