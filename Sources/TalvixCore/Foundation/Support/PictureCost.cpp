#include "TalvixCore/Foundation/Support/PictureCost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace talvix {

namespace {

// Shrinking a picture as it streams keeps a band of rows at several stages. Measured with the
// process's decoder on plain PNGs from 4,000 to 400,000 pixels wide, beyond its fixed ten
// megabytes or so, the band held at most about 1,350 rows' worth (at the narrow end) and about
// 530 at the widest; 2,048 rows bound it with room to spare.
constexpr double rowsWhileShrinking = 2048;
// What the GIF decoder holds of a canvas: its decoded frame and a copy of it to build the next
// from, four bytes a pixel each (measured at up to 7.2 bytes a pixel).
constexpr double gifBytesPerPixel = 8;
constexpr double webpBytesPerPixel = 4;
// An animation's frame is decoded beside the canvas it is drawn into.
constexpr double webpAnimationBytesPerPixel = 8;
constexpr double jpegBlockBytes = 64 * 2;

// The bytes of a header, read without ever going past their end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::uint32_t bigEndian(std::size_t at, int count) const
    {
        std::uint32_t value = 0;
        for (int index = 0; index < count; ++index)
            value = (value << 8) | byte(at + index);
        return value;
    }
    std::uint32_t littleEndian(std::size_t at, int count) const
    {
        std::uint32_t value = 0;
        for (int index = count - 1; index >= 0; --index)
            value = (value << 8) | byte(at + index);
        return value;
    }
    bool startsWith(std::size_t at, std::string_view text) const
    {
        return has(at, text.size()) && bytes_.substr(at, text.size()) == text;
    }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

PictureCost costOf(PictureCost::Format format, double width, double height, double samples, double sampleBytes,
                   double wholeBytes)
{
    return {format, width, height, wholeBytes, width * samples * sampleBytes};
}

std::optional<PictureCost> pngCost(const Reader& png)
{
    // The signature, then the header chunk: its length, its type and 13 bytes.
    if (!png.has(0, 33) || !png.startsWith(12, "IHDR") || png.bigEndian(8, 4) != 13) return std::nullopt;
    const std::uint32_t width = png.bigEndian(16, 4);
    const std::uint32_t height = png.bigEndian(20, 4);
    const std::uint32_t depth = png.byte(24);
    const std::uint32_t colour = png.byte(25);
    const std::uint32_t interlace = png.byte(28);
    constexpr std::uint32_t largestSide = 0x7fffffff;
    if (width == 0 || height == 0 || width > largestSide || height > largestSide || interlace > 1) return std::nullopt;
    double samples = 0;
    switch (colour) {
    case 0:
        samples = 1;
        break;
    case 2:
        samples = 3;
        break;
    case 3:
        samples = 3;
        break; // a palette is decoded to its colours
    case 4:
        samples = 2;
        break;
    case 6:
        samples = 4;
        break;
    default:
        return std::nullopt;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return std::nullopt;
    // A transparency chunk before the pixels adds an alpha channel to the decoded picture.
    for (std::size_t at = 33; png.has(at, 8);) {
        const std::uint32_t length = png.bigEndian(at, 4);
        if (png.startsWith(at + 4, "IDAT")) break;
        if (png.startsWith(at + 4, "tRNS") && colour != 4 && colour != 6) {
            ++samples;
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    const double sampleBytes = depth == 16 ? 2 : 1;
    const double whole = interlace == 1 ? double(width) * double(height) * samples * sampleBytes : 0;
    return costOf(PictureCost::Format::png, width, height, samples, sampleBytes, whole);
}

bool isFrameStart(std::uint32_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureCost> jpegCost(const Reader& jpeg)
{
    struct Component {
        std::uint32_t across, down;
    };
    std::optional<std::uint32_t> frame;
    Component components[4]{};
    std::uint32_t componentCount = 0, width = 0, height = 0, precision = 0;
    std::size_t at = 2;
    while (true) {
        // As the decoder does, bytes between segments are skipped up to the next marker.
        while (jpeg.has(at, 2) && (jpeg.byte(at) != 0xFF || jpeg.byte(at + 1) == 0xFF || jpeg.byte(at + 1) == 0))
            ++at;
        if (!jpeg.has(at, 2)) return std::nullopt;
        const std::uint32_t marker = jpeg.byte(at + 1);
        at += 2;
        if (marker == 0xD9) return std::nullopt; // the end, before any scan
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) continue;
        if (!jpeg.has(at, 2)) return std::nullopt;
        const std::uint32_t length = jpeg.bigEndian(at, 2);
        if (length < 2 || !jpeg.has(at, length)) return std::nullopt;
        const std::size_t body = at + 2;
        at += length;
        if (isFrameStart(marker)) {
            if (frame) return std::nullopt; // two frames: the decoder refuses the file
            frame = marker;
            if (length < 8) return std::nullopt;
            precision = jpeg.byte(body);
            height = jpeg.bigEndian(body + 1, 2);
            width = jpeg.bigEndian(body + 3, 2);
            componentCount = jpeg.byte(body + 5);
            if (width == 0 || height == 0 || componentCount == 0 || componentCount > 4 ||
                length < 8 + 3 * componentCount)
                return std::nullopt;
            for (std::uint32_t index = 0; index < componentCount; ++index) {
                const std::uint32_t sampling = jpeg.byte(body + 7 + 3 * index);
                components[index] = {sampling >> 4, sampling & 0x0F};
                if (components[index].across < 1 || components[index].across > 4 || components[index].down < 1 ||
                    components[index].down > 4)
                    return std::nullopt;
            }
            continue;
        }
        if (marker != 0xDA) continue;
        // The first scan tells whether the picture streams: a single interleaved scan does; a
        // progressive picture, or one whose first scan lacks a component, is held as coefficients.
        if (!frame || length < 3) return std::nullopt;
        const bool sequential = *frame == 0xC0 || *frame == 0xC1 || *frame == 0xC9;
        const bool progressive = *frame == 0xC2 || *frame == 0xCA;
        if (!sequential && !progressive) return std::nullopt;
        const bool multiScan = progressive || jpeg.byte(body) < componentCount;
        double whole = 0;
        if (multiScan) {
            std::uint32_t mostAcross = 1, mostDown = 1;
            for (std::uint32_t index = 0; index < componentCount; ++index) {
                mostAcross = std::max(mostAcross, components[index].across);
                mostDown = std::max(mostDown, components[index].down);
            }
            const auto blocks = [](double pixels, double sampling, double most, double roundTo) {
                const double count = std::ceil(pixels * sampling / (most * 8));
                return std::ceil(count / roundTo) * roundTo;
            };
            for (std::uint32_t index = 0; index < componentCount; ++index) {
                const auto& [across, down] = components[index];
                whole +=
                    blocks(width, across, mostAcross, across) * blocks(height, down, mostDown, down) * jpegBlockBytes;
            }
        }
        return costOf(PictureCost::Format::jpeg, width, height, componentCount, precision > 8 ? 2 : 1, whole);
    }
}

std::optional<PictureCost> gifCost(const Reader& gif)
{
    if (!gif.has(0, 13)) return std::nullopt;
    double width = gif.littleEndian(6, 2);
    double height = gif.littleEndian(8, 2);
    const auto tableBytes = [](std::uint32_t flags) {
        return (flags & 0x80) != 0 ? std::size_t(3) << ((flags & 7) + 1) : std::size_t(0);
    };
    std::size_t at = 13 + tableBytes(gif.byte(10));
    // Sub-blocks, each its length and its bytes, up to an empty one; false when the file ends first.
    const auto skipBlocks = [&gif](std::size_t& at) {
        while (gif.has(at, 1)) {
            const std::uint32_t length = gif.byte(at);
            at += 1 + length;
            if (length == 0) return true;
        }
        return false;
    };
    // A frame may reach past the stated screen; the decoder's canvas then grows to hold it.
    bool framed = false;
    while (gif.has(at, 1)) {
        const std::uint32_t block = gif.byte(at);
        if (block == 0x21) {
            at += 2;
            if (!skipBlocks(at)) break;
        } else if (block == 0x2C) {
            if (!gif.has(at, 10)) break;
            width = std::max(width, double(gif.littleEndian(at + 1, 2)) + gif.littleEndian(at + 5, 2));
            height = std::max(height, double(gif.littleEndian(at + 3, 2)) + gif.littleEndian(at + 7, 2));
            framed = true;
            at += 10 + tableBytes(gif.byte(at + 9)) + 1;
            if (!skipBlocks(at)) break;
        } else {
            break;
        }
    }
    if (!framed || width == 0 || height == 0) return std::nullopt;
    return costOf(PictureCost::Format::gif, width, height, 4, 1, width * height * gifBytesPerPixel);
}

std::optional<PictureCost> webpCost(const Reader& webp)
{
    if (!webp.has(0, 30)) return std::nullopt;
    double width = 0, height = 0, bytesPerPixel = webpBytesPerPixel;
    if (webp.startsWith(12, "VP8X")) {
        if ((webp.byte(20) & 0x02) != 0) bytesPerPixel = webpAnimationBytesPerPixel;
        width = 1.0 + webp.littleEndian(24, 3);
        height = 1.0 + webp.littleEndian(27, 3);
    } else if (webp.startsWith(12, "VP8 ")) {
        // A key frame's tag, then its start code and the two 14-bit sides.
        if ((webp.byte(20) & 1) != 0 || webp.byte(23) != 0x9D || webp.byte(24) != 0x01 || webp.byte(25) != 0x2A)
            return std::nullopt;
        width = webp.littleEndian(26, 2) & 0x3FFF;
        height = webp.littleEndian(28, 2) & 0x3FFF;
    } else if (webp.startsWith(12, "VP8L")) {
        if (webp.byte(20) != 0x2F) return std::nullopt;
        const std::uint32_t sides = webp.littleEndian(21, 4);
        width = 1.0 + (sides & 0x3FFF);
        height = 1.0 + ((sides >> 14) & 0x3FFF);
    } else {
        return std::nullopt;
    }
    if (width == 0 || height == 0) return std::nullopt;
    return costOf(PictureCost::Format::webp, width, height, 4, 1, width * height * bytesPerPixel);
}

} // namespace

double PictureCost::shrinkingBytes() const
{
    return wholeBytes + rowBytes * rowsWhileShrinking;
}

std::optional<PictureCost> pictureCost(std::string_view bytes)
{
    const Reader reader(bytes);
    if (reader.startsWith(0, "\x89PNG\r\n\x1a\n")) return pngCost(reader);
    if (reader.startsWith(0, "\xFF\xD8")) return jpegCost(reader);
    if (reader.startsWith(0, "GIF87a") || reader.startsWith(0, "GIF89a")) return gifCost(reader);
    if (reader.startsWith(0, "RIFF") && reader.startsWith(8, "WEBP")) return webpCost(reader);
    return std::nullopt;
}

} // namespace talvix
