/*
 * Builds the headers of PNG, JPEG, GIF and WebP pictures by hand and checks what pictureCost works
 * out from them without decoding pixels. The helpers put together byte strings, each with the byte
 * order and length rules of its format. A cost tells the format, the canvas, the bytes a decoder
 * must hold whole and the bytes of one decoded row. The last test turns such costs into the memory
 * needed for shrinking and compares it with the limit.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "TalvixCore/Foundation/Support/PictureCost.h"

namespace talvix {
namespace {

using Format = PictureCost::Format;

// Writes the lowest bytes of the value, highest first: 13 in four bytes is 00 00 00 0D. Higher
// bits are dropped without notice, and more than four bytes would shift a 32-bit value too far.
std::string bigEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    return out;
}

// The same with the lowest byte first, as GIF and WebP want it: 999 (0x3E7) in three bytes is E7
// 03 00.
std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int index = 0; index < bytes; ++index)
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
    return out;
}

// A PNG's signature and header chunk (the checksums are not read), then `chunks`.
std::string pngHeader(std::uint32_t width, std::uint32_t height, int depth, int colour, bool interlaced,
                      const std::string& chunks = {})
{
    // The 13 counts the chunk's body: two sides of four bytes, then five single bytes. With
    // signature, length and type before it, the bit depth is byte 25, so the case cut to 25 bytes
    // ends just before the colour type.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + char(depth) + char(colour) + '\0' + '\0' + char(interlaced ? 1 : 0) +
           std::string(4, '\0') + chunks;
}

std::string pngChunk(const char* type, std::size_t length)
{
    // The length field counts the body only; the four bytes added to the zeros stand in the
    // checksum's place.
    return bigEndian(static_cast<std::uint32_t>(length), 4) + type + std::string(length + 4, '\0');
}

std::string jpegSegment(int marker, const std::string& body)
{
    // A JPEG segment's length includes its own two bytes, hence the 2 added to the body.
    return std::string{'\xFF', static_cast<char>(marker)} + bigEndian(static_cast<std::uint32_t>(body.size() + 2), 2) +
           body;
}

// A JPEG's start, a frame of the given kind whose components are sampled as `sampling` (one
// byte, across << 4 | down, each), and the header of a first scan of `scanned` components.
std::string jpegHeader(int frame, std::uint32_t width, std::uint32_t height, const std::string& sampling, int scanned,
                       const std::string& before = {})
{
    std::string components;
    // Three bytes for each component: its number counted from 1, its sampling and its quantisation
    // table.
    for (std::size_t index = 0; index < sampling.size(); ++index)
        components += std::string{char(index + 1), sampling[index], '\0'};
    // The scan names its components by the same numbers, so `scanned` must not exceed the count of
    // sampling bytes.
    std::string scan(1, char(scanned));
    for (int index = 0; index < scanned; ++index)
        scan += std::string{char(index + 1), '\0'};
    // The explicit length matters: the text starts with a zero byte and would otherwise be empty.
    scan += std::string("\x00\x3F\x00", 3);
    // `before` goes right behind the start marker, ahead of the first segment. The frame gives its
    // height before its width, the reverse of PNG. The closing filler holds no FF, so it can't be
    // taken for a marker.
    return std::string("\xFF\xD8", 2) + before + jpegSegment(0xE0, "JFIF") +
           jpegSegment(frame,
                       "\x08" + bigEndian(height, 2) + bigEndian(width, 2) + char(sampling.size()) + components) +
           jpegSegment(0xC4, std::string(17, '\0')) + jpegSegment(0xDA, scan) + std::string(8, '\x55');
}

// A GIF's screen and its frames, each its place and size; every frame holds no pixel data.
std::string gifOf(std::uint32_t width, std::uint32_t height, std::initializer_list<std::array<std::uint32_t, 4>> frames)
{
    // A screen with a global table of two colours.
    std::string gif = "GIF89a" + littleEndian(width, 2) + littleEndian(height, 2) + "\x80" + std::string(2, '\0') +
                      std::string(6, '\0');
    gif += "\x21\xF9" + std::string("\x04\0\0\0\0\0", 6); // a control extension, then its end
    // Place and size come first, then a byte of flags, the code size and one data block of a
    // single byte with its end mark.
    for (const auto& [left, top, across, down] : frames)
        gif += "\x2C" + littleEndian(left, 2) + littleEndian(top, 2) + littleEndian(across, 2) + littleEndian(down, 2) +
               '\0' + "\x02" + std::string("\x01\x00\x00", 3);
    return gif + "\x3B";
}

// The outer size counts the four letters "WEBP" as well as the chunk, hence the 4 added. RIFF pads
// chunks of odd length and none is added here, so bodies must be even, as the 10 and 14 bytes used
// below are.
std::string webpOf(const std::string& chunk, const std::string& body)
{
    const std::string data = chunk + littleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(data.size() + 4), 4) + "WEBP" + data;
}

TEST(PictureCost, ReadsWhatADecodeHoldsFromTheHeader)
{
    const double mega = 1e6;
    // For an interlaced RGBA PNG of 14000 a side, 14000 * 14000 * 4 gives 784 million bytes and a
    // row has 56000. A 4:2:0 JPEG of 100 x 50 has units of 16 x 16, so 7 across and 4 down: 14 * 8
    // blocks of brightness and 7 * 4 for each of the two colours, 168 in all, times 128 bytes is
    // 21504.
    const struct {
        const char* name;
        std::string bytes;
        // A whole part of 0 means that rows can stream. GIF canvases reach to the farthest frame
        // edge: a frame of width 100 at 5000 makes 5100. Lossless and animated WebP store sides
        // less one, so 99 and 49 stand for 100 x 50. Empty means that no cost can be told.
        std::optional<PictureCost> cost;
    } cases[] = {
        // Interlaced: every sample of the canvas, as 1 or 2 bytes, once decoded.
        {"interlaced RGBA PNG", pngHeader(14000, 14000, 8, 6, true),
         PictureCost{Format::png, 14000, 14000, 784 * mega, 56000}},
        {"interlaced 16-bit grey PNG", pngHeader(20000, 20000, 16, 0, true),
         PictureCost{Format::png, 20000, 20000, 800 * mega, 40000}},
        {"plain RGB PNG streams", pngHeader(12000, 9000, 8, 2, false), PictureCost{Format::png, 12000, 9000, 0, 36000}},
        {"one-bit grey decodes to bytes", pngHeader(1000, 10, 1, 0, true),
         PictureCost{Format::png, 1000, 10, 1e4, 1000}},
        {"palette with transparency gains alpha",
         pngHeader(100, 100, 8, 3, true, pngChunk("PLTE", 6) + pngChunk("tRNS", 1) + pngChunk("IDAT", 10)),
         PictureCost{Format::png, 100, 100, 4e4, 400}},
        {"transparency after the pixels counts for nothing",
         pngHeader(100, 100, 8, 2, true, pngChunk("IDAT", 10) + pngChunk("tRNS", 6)),
         PictureCost{Format::png, 100, 100, 3e4, 300}},
        // JPEG: 64 coefficients of 2 bytes for every block of every component, each component's
        // blocks rounded up to its sampling factors.
        {"progressive grey JPEG", jpegHeader(0xC2, 19000, 19000, "\x11", 1),
         PictureCost{Format::jpeg, 19000, 19000, 2375.0 * 2375 * 128, 19000}},
        {"progressive 4:2:0 JPEG", jpegHeader(0xC2, 100, 50, "\x22\x11\x11", 1),
         PictureCost{Format::jpeg, 100, 50, (14.0 * 8 + 2 * 7.0 * 4) * 128, 300}},
        {"baseline JPEG in one interleaved scan streams", jpegHeader(0xC0, 4000, 3000, "\x22\x11\x11", 3),
         PictureCost{Format::jpeg, 4000, 3000, 0, 12000}},
        {"sequential JPEG in a scan per component", jpegHeader(0xC1, 16, 16, "\x11\x11\x11", 1),
         PictureCost{Format::jpeg, 16, 16, 3 * 4 * 128, 48}},
        {"bytes between segments are skipped", jpegHeader(0xC0, 64, 64, "\x11", 1, "\x12\x34\xFF\xFF"),
         PictureCost{Format::jpeg, 64, 64, 0, 64}},
        {"GIF canvas", gifOf(300, 200, {{0, 0, 300, 200}}), PictureCost{Format::gif, 300, 200, 300.0 * 200 * 8, 1200}},
        {"GIF frame beyond its screen", gifOf(10, 10, {{0, 0, 10, 10}, {5000, 0, 100, 4000}}),
         PictureCost{Format::gif, 5100, 4000, 5100.0 * 4000 * 8, 20400}},
        {"WebP lossy",
         webpOf("VP8 ", std::string("\x10\x02\x00\x9D\x01\x2A", 6) + littleEndian(640, 2) + littleEndian(480, 2) +
                            std::string(4, '\0')),
         PictureCost{Format::webp, 640, 480, 640.0 * 480 * 4, 2560}},
        {"WebP lossless", webpOf("VP8L", "\x2F" + littleEndian(99 | (49u << 14), 4) + std::string(5, '\0')),
         PictureCost{Format::webp, 100, 50, 100.0 * 50 * 4, 400}},
        {"WebP animation", webpOf("VP8X", "\x02" + std::string(3, '\0') + littleEndian(999, 3) + littleEndian(499, 3)),
         PictureCost{Format::webp, 1000, 500, 1000.0 * 500 * 8, 4000}},
        // None: not a header of these formats, one cut short, or one no decoder here reads.
        {"text", "just some text", std::nullopt},
        {"empty", "", std::nullopt},
        {"PNG cut in its header", pngHeader(100, 100, 8, 6, false).substr(0, 25), std::nullopt},
        {"PNG of zero width", pngHeader(0, 100, 8, 6, false), std::nullopt},
        {"PNG of an unknown colour type", pngHeader(100, 100, 8, 5, false), std::nullopt},
        {"lossless JPEG", jpegHeader(0xC3, 64, 64, "\x11", 1), std::nullopt},
        {"JPEG whose height comes later", jpegHeader(0xC0, 64, 0, "\x11", 1), std::nullopt},
        {"JPEG without a scan", jpegHeader(0xC0, 64, 64, "\x11", 1).substr(0, 40), std::nullopt},
        {"GIF without a frame", gifOf(300, 200, {}), std::nullopt},
        {"WebP of an unknown chunk", webpOf("VP8Y", std::string(10, '\0')), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureCost(c.bytes), c.cost) << c.name;
}

TEST(PictureCost, ShrinkingHoldsTheWholePartAndABandOfRows)
{
    // Plain, so nothing is held whole and only the band counts: 36000 * 2048 is 73,728,000 bytes.
    const auto plain = pictureCost(pngHeader(12000, 9000, 8, 2, false));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->shrinkingBytes(), 36000.0 * 2048);
    EXPECT_LT(plain->shrinkingBytes(), pictureMemoryLimit);
    // Interlaced, so both parts add up: 192,000,000 bytes for the canvas and 49,152,000 for the
    // band.
    const auto interlaced = pictureCost(pngHeader(8000, 8000, 8, 2, true));
    ASSERT_TRUE(interlaced);
    EXPECT_EQ(interlaced->shrinkingBytes(), 8000.0 * 8000 * 3 + 24000.0 * 2048);
    // A claimed canvas of 2^31 - 1 pixels a side neither overflows nor fits.
    const auto claimed = pictureCost(pngHeader(0x7fffffff, 0x7fffffff, 16, 6, true));
    ASSERT_TRUE(claimed);
    // At 8 bytes a pixel the canvas comes to about 3.7e19 bytes, more than an unsigned 64-bit
    // integer holds, so the sum has to be made in floating point.
    EXPECT_GT(claimed->shrinkingBytes(), pictureMemoryLimit);
}

} // namespace
} // namespace talvix
