#pragma once

#include <optional>
#include <string_view>

namespace talvix {

// The most one decode of a picture from outside (a chosen logo, a site's image) may hold. Qt's
// reader is given the same limit.
inline constexpr int pictureMemoryLimitMB = 256;
inline constexpr double pictureMemoryLimit = pictureMemoryLimitMB * 1024.0 * 1024.0;

// What decoding a picture will hold, read from its header before any pixel is. A small file can
// claim a huge canvas, and the pixel count alone does not tell the memory: a decoder holds an
// interlaced PNG, a JPEG written in several scans and a GIF's or WebP's canvas whole, and streams
// the rest a band of rows at a time. Byte counts are doubles, as a claimed canvas can exceed any
// integer product.
struct PictureCost {
    enum class Format { png, jpeg, gif, webp };
    Format format = Format::png;
    double width = 0;
    double height = 0;
    // Held before the first row comes out: the pixels of an interlaced PNG, the coefficients of a
    // multi-scan JPEG (64 of 2 bytes for every block of every component), a GIF's or a WebP's
    // canvas; 0 when the picture streams.
    double wholeBytes = 0;
    // One decoded row: width × samples a pixel × bytes a sample.
    double rowBytes = 0;

    double pixels() const { return width * height; }
    // What shrinking the picture while it streams holds at its peak: the whole part and the band
    // of rows the shrink keeps.
    double shrinkingBytes() const;
    bool operator==(const PictureCost&) const = default;
};

// The cost of the picture in `bytes` (PNG, JPEG, GIF or WebP); none when they hold no header of
// those formats that reads whole, or one that no decoder here reads (a lossless or hierarchical
// JPEG, a height given after the first scan).
std::optional<PictureCost> pictureCost(std::string_view bytes);

} // namespace talvix
